// Handles, lookups, component searches and copies of object trees.
#include "SceneTestSupport.h"

namespace scenetest {
namespace {

// Checks how game objects are referred to, found and copied. Objects covers handles, lookups by
// name, path and tag, and component searches, while Copies builds one small tree whose probe
// fields point both inside and outside it, so that a copy shows which references were redirected.
// Both run on the engine e of EngineTest. Destroy takes effect at the end of the frame, so a test
// runs frames(1) before it expects handles or lookups to change. The copy tests also read Trace,
// which records component callbacks in the order they ran.
class Objects : public EngineTest {};

TEST_F(Objects, HandlesReadEmptyOnceTheirTargetIsFreedEvenWhenItsSlotIsReused) {
    GameObject* g = e.createObject("G");
    Probe* p = g->addComponent<Probe>();
    // Three kinds of handle point into one object, so freeing that object has to empty the handles
    // to its transform and its component as well as the one to the object itself.
    Ref<GameObject> rg = g;
    Ref<Transform> rt = &g->transform();
    Ref<Probe> rp = p;
    Ref<Probe> none;
    EXPECT_FALSE(none);
    EXPECT_EQ(rp.get(), p);
    Destroy(g);
    EXPECT_TRUE(rg);  // until the end of the frame
    frames(1);
    EXPECT_FALSE(rg);
    EXPECT_FALSE(rt);
    EXPECT_FALSE(rp);
    EXPECT_TRUE(rp == nullptr);
    // Eight objects of the same make give the allocator every chance to hand out the freed memory
    // again. A handle that remembered only the place would now read a Reuser, so it has to tell
    // the present occupant from the one it was made for.
    for (int i = 0; i < 8; ++i) e.createObject("Reuser")->addComponent<Probe>();  // the freed slots come back
    EXPECT_FALSE(rg);
    EXPECT_FALSE(rt);
    EXPECT_FALSE(rp);
}

TEST_F(Objects, LookupFindsActiveObjectsByNamePathAndTag) {
    load(R"({"objects": [
        {"name": "Canvas", "children": [
            {"name": "GameOver", "tag": "Panel", "children": [{"name": "Next", "tag": "Button"}]},
            {"name": "Pause", "tag": "Panel", "active": false, "children": [{"name": "Resume", "tag": "Button"}]}]},
        {"name": "Guard", "tag": "Enemy"},
        {"name": "Guard", "tag": "Enemy"},
        {"name": "Sleeping", "tag": "Enemy", "active": false}]})");
    GameObject* next = e.find("Canvas/GameOver/Next");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->path(), "Canvas/GameOver/Next");
    // A bare name matches at any depth, while a name with slashes is followed as a path. A leading
    // slash makes no difference to a path that starts at a top-level object.
    EXPECT_EQ(GameObject::Find("Next"), next);
    EXPECT_EQ(GameObject::Find("/Canvas/GameOver/Next"), next);
    EXPECT_EQ(GameObject::Find("Resume"), nullptr);  // under an inactive parent
    EXPECT_EQ(GameObject::Find("Canvas/Pause/Resume"), nullptr);
    EXPECT_EQ(GameObject::Find("Canvas/Nope"), nullptr);
    EXPECT_EQ(GameObject::Find("Sleeping"), nullptr);
    // GameOver and Pause both carry the tag Panel, but Pause is inactive. The same rule gives two
    // Enemy objects out of three, and leaves Resume out of the Button list because its parent is
    // off although it is not switched off itself.
    EXPECT_EQ(GameObject::FindWithTag("Panel")->name(), "GameOver");
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy").size(), 2u);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Button"), std::vector<GameObject*>{next});
    EXPECT_EQ(GameObject::FindWithTag("Nobody"), nullptr);
    EXPECT_TRUE(next->CompareTag("Button"));
}

TEST_F(Objects, LookupByNameFollowsRenamesFreesAndNamesHeldTwice) {
    GameObject* a = e.createObject("Crate");
    GameObject* b = e.createObject("Box");
    EXPECT_EQ(GameObject::Find("Crate"), a);
    // A rename has to take the object out from under its old name as well as enter it under the
    // new one, or Find would go on returning it for Crate.
    a->setName("Barrel");
    EXPECT_EQ(GameObject::Find("Crate"), nullptr);
    EXPECT_EQ(GameObject::Find("Barrel"), a);
    b->setName("Barrel");  // two of one name: the first active one in the hierarchy
    EXPECT_EQ(GameObject::Find("Barrel"), a);
    // The answer for a shared name is not fixed when the names are set. Switching a off makes b
    // the answer, and switching it on again further down brings a back with no rename in between.
    a->SetActive(false);
    EXPECT_EQ(GameObject::Find("Barrel"), b);
    Destroy(b);
    frames(1);
    EXPECT_EQ(GameObject::Find("Barrel"), nullptr) << "the one left is inactive";
    a->SetActive(true);
    EXPECT_EQ(GameObject::Find("Barrel"), a);
    EXPECT_EQ(GameObject::Find("Box"), nullptr);
    GameObject* c = e.createObject("Barrel");
    Destroy(a);  // the first of the name goes, the last takes its place
    frames(1);
    EXPECT_EQ(GameObject::Find("Barrel"), c);
    // Only c bears the name Barrel by now, so renaming it must leave nothing behind there. Crate
    // was a's first name, and it now leads to c alone.
    c->setName("Crate");
    EXPECT_EQ(GameObject::Find("Barrel"), nullptr);
    EXPECT_EQ(GameObject::Find("Crate"), c);
}

TEST_F(Objects, LookupByTagFollowsRetagsCopiesFreesAndHierarchyOrder) {
    GameObject* a = e.createObject("A");
    GameObject* b = e.createObject("B");
    GameObject* child = e.createObject("Child");
    child->transform().setParent(&a->transform());
    // b is tagged before child and was also created before it. The order of results therefore
    // follows neither tagging nor creation but the hierarchy: a, then its child, then b.
    b->setTag("Player");
    EXPECT_EQ(GameObject::FindWithTag("Player"), b);
    child->setTag("Player");  // two: the first in the hierarchy, a's child before b
    EXPECT_EQ(GameObject::FindWithTag("Player"), child);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{child, b}));
    // Switching a off also hides child beneath it, so b is the only active Player left.
    a->SetActive(false);
    EXPECT_EQ(GameObject::FindWithTag("Player"), b) << "an inactive bearer is not found";
    b->setTag("Untagged");
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr) << "the one left is inactive";
    // a bears the default tag too, but it is inactive at this point, which leaves b as the first
    // match.
    EXPECT_EQ(GameObject::FindWithTag("Untagged"), b) << "the default tag is found as well";
    a->SetActive(true);
    EXPECT_EQ(GameObject::FindWithTag("Player"), child);
    GameObject* copy = Instantiate(*child);  // a copy bears its original's tag
    // The copy is made while its original still lives, then the original is freed. The frame has
    // to run before the lookup, or child would still count as a bearer of the tag.
    Destroy(child);
    frames(1);
    EXPECT_EQ(GameObject::FindWithTag("Player"), copy);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), std::vector<GameObject*>{copy});
    EXPECT_EQ(GameObject::FindWithTag("Nobody"), nullptr);
}

TEST_F(Objects, ComponentSearchesInChildrenAndParents) {
    std::vector<GameObject*> roots = load(R"({"objects": [{"name": "Root", "components": [{"type": "Marker"}],
        "children": [
            {"name": "Off", "active": false, "components": [{"type": "Probe", "fields": {"label": "off"}}]},
            {"name": "Arm", "children": [{"name": "Hand", "components": [{"type": "Probe", "fields": {"label": "hand"}},
                                                                         {"type": "Probe", "fields": {"label": "hand2"}}]}]}]}]})");
    GameObject* root = roots[0];
    GameObject* hand = e.find("Root/Arm/Hand");
    // Off comes before Arm among the children, so a search that ignored the active state would
    // answer "off", as the call with true does on the next line.
    EXPECT_EQ(root->getComponentInChildren<Probe>()->label, "hand");  // skips the inactive child
    EXPECT_EQ(root->getComponentInChildren<Probe>(true)->label, "off");
    // Components are counted, not objects: Hand alone carries two probes, and including inactive
    // objects adds the one on Off, which makes three.
    EXPECT_EQ(root->getComponentsInChildren<Probe>().size(), 2u);
    EXPECT_EQ(root->getComponentsInChildren<Probe>(true).size(), 3u);
    EXPECT_EQ(hand->getComponentInParent<Marker>(), root->getComponent<Marker>());
    EXPECT_EQ(hand->getComponentInParent<Probe>()->label, "hand");  // itself first
    // The search upwards starts at the object itself and never looks down, so the probes below
    // Root do not count.
    EXPECT_EQ(root->getComponentInParent<Probe>(), nullptr);
    EXPECT_EQ(hand->getComponent(Probe::staticType()), hand->getComponent<Probe>());
    // The search over the whole scene skips inactive objects too, otherwise the probe on Off would
    // come first.
    EXPECT_EQ(GameObject::FindObjectOfType<Probe>(), hand->getComponent<Probe>());
}

/// Root (Probe) -> Kid (Probe) -> Grand (inactive, Marker), and Outside beside it.
class Copies : public EngineTest {
protected:
    Copies() {
        root = e.createObject("Root");
        kid = e.createObject("Kid");
        grand = e.createObject("Grand");
        outside = e.createObject("Outside");
        kid->transform().setParent(&root->transform(), false);
        grand->transform().setParent(&kid->transform(), false);
        grand->SetActive(false);
        grand->addComponent<Marker>();
        root->transform().setPosition({1, 2, 3});
        root->setTag("Loot");
        root->setLayer(4);
        // Root stands at (1, 2, 3) without rotation, so this local offset puts Kid at (1, 3, 3) in
        // the world. The placement tests below count on the offset of one unit up.
        kid->transform().setLocalPosition({0, 1, 0});

        rootProbe = root->addComponent<Probe>();
        kidProbe = kid->addComponent<Probe>();
        Probe& p = *rootProbe;
        p.flag = true;
        p.count = 7;
        p.speed = 2.5f;
        p.label = "crate";
        p.v3 = {1, 2, 3};
        p.tint = {0.5f, 0.25f, 1, 1};
        p.mood = Mood::Alert;
        p.numbers = {1, 2, 3};
        p.target = kid;
        p.anchor = &kid->transform();
        p.partner = kidProbe;
        // The list mixes the three cases a copy must tell apart: an object further down in the
        // copied tree, one outside it, and the root of the tree itself. The route and home records
        // repeat them one level deeper, inside structs.
        p.targets = {kid, outside, root};
        p.route = {{{1, 0, 0}, 0.5f, kid}, {{2, 0, 0}, 1.5f, outside}};
        p.home = {{9, 9, 9}, 3, root};
        kidProbe->target = outside;
        // The two probes refer to each other. Whichever is copied first points at one whose copy
        // may not exist yet, so references can only be settled correctly once both copies are
        // known.
        kidProbe->partner = rootProbe;
        kidProbe->setEnabled(false);
    }
    GameObject *root, *kid, *grand, *outside;
    Probe *rootProbe, *kidProbe;
};

TEST_F(Copies, InstantiateCopiesEveryFieldAndPointsInternalReferencesAtTheCopies) {
    GameObject* copy = Instantiate(*root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Root(Clone)");
    EXPECT_EQ(copy->tag(), "Loot");
    EXPECT_EQ(copy->layer(), 4);
    // The copied children are reached through the copy's own transform. A lookup by name could
    // return the original, since only the root's name gains "(Clone)".
    GameObject* copyKid = &copy->transform().getChild(0)->gameObject();
    GameObject* copyGrand = &copyKid->transform().getChild(0)->gameObject();
    EXPECT_EQ(copyKid->name(), "Kid");
    EXPECT_FALSE(copyGrand->activeSelf());
    EXPECT_NE(copyGrand->getComponent<Marker>(), nullptr);

    Probe* c = copy->getComponent<Probe>();
    Probe* ck = copyKid->getComponent<Probe>();
    ASSERT_NE(c, rootProbe);
    EXPECT_TRUE(c->flag);
    EXPECT_EQ(c->count, 7);
    EXPECT_FLOAT_EQ(c->speed, 2.5f);
    EXPECT_EQ(c->label, "crate");
    EXPECT_EQ(c->v3, Vec3(1, 2, 3));
    EXPECT_EQ(c->tint, (Color{0.5f, 0.25f, 1, 1}));
    EXPECT_EQ(c->mood, Mood::Alert);
    EXPECT_EQ(c->numbers, (std::vector<int32_t>{1, 2, 3}));

    EXPECT_EQ(c->target.get(), copyKid);
    EXPECT_EQ(c->anchor.get(), &copyKid->transform());
    EXPECT_EQ(c->partner.get(), ck);
    ASSERT_EQ(c->targets.size(), 3u);
    EXPECT_EQ(c->targets[0].get(), copyKid);
    EXPECT_EQ(c->targets[1].get(), outside);  // outside the copied tree: kept
    EXPECT_EQ(c->targets[2].get(), copy);
    ASSERT_EQ(c->route.size(), 2u);
    EXPECT_EQ(c->route[0].look.get(), copyKid);
    EXPECT_FLOAT_EQ(c->route[0].wait, 0.5f);
    EXPECT_EQ(c->route[1].look.get(), outside);
    EXPECT_EQ(c->home.look.get(), copy);
    EXPECT_EQ(ck->target.get(), outside);
    EXPECT_EQ(ck->partner.get(), c);
    EXPECT_FALSE(ck->enabled());

    // The original is untouched and the copy is its own.
    EXPECT_EQ(rootProbe->target.get(), kid);
    EXPECT_EQ(rootProbe->targets[0].get(), kid);
    EXPECT_EQ(rootProbe->route[0].look.get(), kid);
    // Changing the copy's arrays and then reading the original shows that the two do not share
    // storage.
    c->numbers.push_back(4);
    c->route[0].wait = 9;
    EXPECT_EQ(rootProbe->numbers.size(), 3u);
    EXPECT_FLOAT_EQ(rootProbe->route[0].wait, 0.5f);
}

TEST_F(Copies, InstantiatePlacesTheCopy) {
    GameObject* same = Instantiate(*root);
    EXPECT_EQ(same->transform().position(), Vec3(1, 2, 3));
    EXPECT_EQ(same->transform().parent(), nullptr);

    // The given pose replaces the root's own. Kid's offset (0, 1, 0) lies along the axis of the 90
    // degree turn, so the turn leaves it alone and the child ends up at (5, 1, 0).
    GameObject* placed = Instantiate(*root, Vec3(5, 0, 0), math::euler({0, 90, 0}));
    EXPECT_NEAR(glm::distance(placed->transform().position(), Vec3(5, 0, 0)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(placed->transform().getChild(0)->position(), Vec3(5, 1, 0)), 0, 1e-5f);

    GameObject* holder = e.createObject("Holder");
    holder->transform().setPosition({0, 10, 0});
    // Only Kid's subtree is copied here. Its local offset of one unit up is added to the holder's
    // height of 10, which gives 11.
    GameObject* under = Instantiate(*kid, &holder->transform());  // local pose kept under the parent
    EXPECT_EQ(under->transform().parent(), &holder->transform());
    EXPECT_NEAR(glm::distance(under->transform().position(), Vec3(0, 11, 0)), 0, 1e-5f);
    EXPECT_EQ(under->getComponent<Probe>()->partner.get(), rootProbe);  // outside the copied tree
}

TEST_F(Copies, CopyOfAnInactiveObjectStaysAsleep) {
    Trace::mute({"FixedUpdate", "Update", "LateUpdate"});
    Recorder* r = grand->addComponent<Recorder>();
    r->label = "G";
    // Taken out from under Kid, the object is inactive by its own flag alone, so switching on its
    // copy is enough to wake it.
    grand->transform().setParent(nullptr);
    GameObject* copy = Instantiate(*grand);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(Trace::lines().empty());
    copy->SetActive(true);
    // The label is copied with the other fields, so the original's callbacks would show up under G
    // as well. A single Awake and OnEnable means that only the copy woke.
    EXPECT_EQ(Trace::of("G"), (std::vector<std::string>{"Awake", "OnEnable"}));
}

TEST_F(Objects, PrefabCopiesAreActiveAndIndependentWhileTheTemplateStaysHidden) {
    FixtureAssets assets;
    Trace::mute({"FixedUpdate", "Update", "LateUpdate", "Start"});
    const Prefab* crate = AssetRegistry::instance().find<Prefab>("Crate");
    ASSERT_NE(crate, nullptr);
    GameObject* a = e.Instantiate(*crate);
    GameObject* b = Instantiate(*crate, Vec3(0, 0, 5), math::identity());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->name(), "Crate(Clone)");
    EXPECT_EQ(a->transform().position(), Vec3(1, 2, 3));
    EXPECT_EQ(b->transform().position(), Vec3(0, 0, 5));
    Probe* pa = a->getComponent<Probe>();
    EXPECT_EQ(pa->count, 7);
    EXPECT_EQ(pa->target.get(), &a->transform().getChild(0)->gameObject());
    EXPECT_EQ(pa->anchor.get(), a->transform().getChild(0));
    EXPECT_EQ(pa->partner.get(), pa);
    EXPECT_EQ(b->getComponent<Probe>()->target.get(), &b->transform().getChild(0)->gameObject());
    // Each object finishes Awake and OnEnable before its child begins, and the first copy is fully
    // awake before the second starts. No line comes from the template, and the child keeps its
    // plain name Lid.
    EXPECT_EQ(Trace::lines(), (std::vector<std::string>{"Crate(Clone).Awake", "Crate(Clone).OnEnable", "Lid.Awake",
                                                        "Lid.OnEnable", "Crate(Clone).Awake", "Crate(Clone).OnEnable",
                                                        "Lid.Awake", "Lid.OnEnable"}));
    EXPECT_EQ(GameObject::Find("Crate"), nullptr);
    // The template has the tag Loot as well, since its copies get it from there, yet neither the
    // lookup by tag nor the one by name may return it.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Loot"), (std::vector<GameObject*>{a, b}));
    Destroy(a);
    frames(1);
    EXPECT_NE(e.Instantiate(*crate), nullptr);  // the template outlives its copies
}

TEST_F(Objects, BrokenPrefabGivesNoCopyAndSaysWhy) {
    FixtureAssets assets;
    const Prefab* cracked = AssetRegistry::instance().find<Prefab>("Cracked");
    ASSERT_NE(cracked, nullptr);
    // Counted just before the attempt, so that an object left over from the failed build would
    // show as a difference.
    size_t before = e.objectCount();
    EXPECT_EQ(e.Instantiate(*cracked), nullptr);
    EXPECT_TRUE(logged("Instantiate: " + FixtureAssets::root() +
                       "/prefabs/Cracked.json: object 'Cracked', component Probe, field count: expected an "
                       "integer, got a string"));
    EXPECT_EQ(e.objectCount(), before);
}

}  // namespace
}  // namespace scenetest
