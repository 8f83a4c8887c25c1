/*
 * Turns the bytes of a glTF file into a Model in the game's left-handed space. parse() lets
 * tinygltf decode the file, then ModelReader walks the result: the skin first, then the node tree
 * with its meshes, materials and textures, then the animations, and last the bounds and joint
 * reaches. That order matters, because vertices are checked against the joints and animation
 * channels look joints up by node. A failing step puts its reason in one shared error string and
 * returns false or null, which ends the read, and parse() puts the file's label in front.
 */
#include "platform/render/Model.h"

#include <tiny_gltf.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

namespace engine {

namespace {

float linearToSrgb(double c) {
    const double v = std::clamp(c, 0.0, 1.0);
    return static_cast<float>(v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055);
}

/// glTF is right-handed with +Z to the front: mirroring x makes it the game's left-handed
/// space with the same front. A matrix between two such spaces mirrors on both sides.
Mat4 mirrored(const Mat4& m) {
    // The mirror is its own inverse, so mirroring a product equals multiplying the mirrored
    // matrices. A translation of (3, 0, 0) comes out as (-3, 0, 0), while one along y or z is
    // unchanged.
    const Mat4 s = glm::scale(Mat4(1), Vec3(-1, 1, 1));
    return s * m * s;
}

/// Where an accessor's elements are, checked against its view and buffer.
struct View {
    // Stays null until accessor() fills the view, which is how callers tell that an optional
    // attribute was not in the file. It points into the parsed file's buffer and owns nothing.
    const uint8_t* base = nullptr;
    // Bytes from one element to the next; larger than the element itself when attributes are
    // interleaved.
    size_t stride = 0;
    size_t count = 0;
    int componentType = 0;
};

}  // namespace

/// Reads the parsed file into a Model; every step checks indices and sizes first.
class ModelReader {
public:
    // Keeps references to all three arguments, so they must outlive the reader. The error string
    // must be empty at the start, because primitive() takes any text in it as a failure.
    ModelReader(const tinygltf::Model& g, Model& out, std::string& error) : g_(g), out_(out), error_(error) {}

    // Fills the model in dependency order. On failure the model is left half filled, and parse()
    // discards it.
    bool read() {
        std::vector<int> roots;
        if (!g_.scenes.empty()) {
            // A negative default scene means that the file names none, so the first one is taken.
            const size_t s = g_.defaultScene >= 0 ? static_cast<size_t>(g_.defaultScene) : 0;
            if (s >= g_.scenes.size()) return fail("scene " + std::to_string(s) + " does not exist");
            roots = g_.scenes[s].nodes;
        } else {
            for (size_t i = 0; i < g_.nodes.size(); ++i) roots.push_back(static_cast<int>(i));
        }
        // Must run before the nodes, since node() and skinOf() use the chosen skin and its joint
        // count, and before clips(), which uses the node-to-joint map.
        if (!skin()) return false;
        for (int n : roots)
            if (!node(n, Mat4(1), 0)) return false;
        // Also guarantees at least one vertex for the bounds below, which would otherwise keep
        // their huge starting values.
        if (out_.indices_.empty()) return fail("no triangles to draw");
        if (!clips()) return false;
        Vec3 lo(1e30f), hi(-1e30f);
        for (const ModelVertex& v : out_.vertices_) {
            lo = glm::min(lo, glm::make_vec3(v.position));
            hi = glm::max(hi, glm::make_vec3(v.position));
        }
        // Centre and half size of the box: x from -1 to 3 gives centre 1 and extent 2. The
        // positions are already mirrored, so the box is in the game's space.
        out_.bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
        // For each joint, finds how far from its bind position the vertices it influences most
        // lie. A joint bound at (0, 1, 0) with such a vertex at (0, 3, 0) has a reach of at least
        // 2. The same index serves both arrays because skinned and unskinned meshes cannot mix in
        // one model.
        for (size_t i = 0; i < out_.skin_.size(); ++i) {
            const ModelSkinVertex& sv = out_.skin_[i];
            // With equal weights the first of the four slots wins, so a vertex counts towards the
            // reach of one joint only.
            const int heaviest = static_cast<int>(std::max_element(sv.weights, sv.weights + 4) - sv.weights);
            ModelJoint& joint = out_.joints_[static_cast<size_t>(sv.joints[heaviest])];
            joint.reach = std::max(joint.reach, glm::length(glm::make_vec3(out_.vertices_[i].position) - joint.bindPosition));
            out_.skinReach_ = std::max(out_.skinReach_, joint.reach);
        }
        return true;
    }

private:
    // Returns false so that a caller can report and leave in one statement. Functions that return
    // pointers call it and then return null themselves.
    bool fail(const std::string& what) {
        error_ = what;
        return false;
    }

    /// The model's skin: the one skin its mesh nodes name (several are not supported).
    bool skin() {
        skinIndex_ = -1;
        for (size_t i = 0; i < g_.nodes.size(); ++i) {
            const int s = g_.nodes[i].skin;
            // A skin on a node without a mesh deforms nothing and is ignored. Several nodes may
            // share the same skin.
            if (s < 0 || g_.nodes[i].mesh < 0) continue;
            if (skinIndex_ >= 0 && s != skinIndex_) return fail("more than one skin (node " + std::to_string(i) + ")");
            skinIndex_ = s;
        }
        // A model without a skin is valid: its joint list stays empty and its vertices get no
        // weights.
        if (skinIndex_ < 0) return true;
        const std::string what = "skin " + std::to_string(skinIndex_);
        if (static_cast<size_t>(skinIndex_) >= g_.skins.size()) return fail(what + " does not exist");
        const tinygltf::Skin& sk = g_.skins[static_cast<size_t>(skinIndex_)];
        if (sk.joints.empty()) return fail(what + " has no joints");
        if (sk.joints.size() > Model::kMaxJoints)
            return fail(what + " has " + std::to_string(sk.joints.size()) + " joints (at most " +
                        std::to_string(Model::kMaxJoints) + ")");
        // Its base stays null when the file gives no inverse bind matrices, and each joint then
        // gets the identity.
        View ibm;
        if (sk.inverseBindMatrices >= 0) {
            if (!accessor(sk.inverseBindMatrices, TINYGLTF_TYPE_MAT4, {TINYGLTF_COMPONENT_TYPE_FLOAT},
                          what + " inverse bind matrices", ibm))
                return false;
            // More matrices than joints are accepted and the surplus is not read; fewer would
            // leave some joints without one.
            if (ibm.count < sk.joints.size())
                return fail(what + ": " + std::to_string(ibm.count) + " inverse bind matrices for " +
                            std::to_string(sk.joints.size()) + " joints");
        }
        for (size_t j = 0; j < sk.joints.size(); ++j) {
            const int n = sk.joints[j];
            if (n < 0 || static_cast<size_t>(n) >= g_.nodes.size())
                return fail(what + ": joint node " + std::to_string(n) + " does not exist");
            ModelJoint joint;
            joint.name = g_.nodes[static_cast<size_t>(n)].name;
            // The scene objects that pose a skin are found by these names.
            if (joint.name.empty()) return fail(what + ": joint node " + std::to_string(n) + " has no name");
            // Lookup by name needs unique names, so a duplicate is refused here rather than
            // leaving one of the two joints unreachable.
            for (const ModelJoint& other : out_.joints_)
                if (other.name == joint.name) return fail(what + ": two joints are named " + joint.name);
            // glTF and glm both store matrices column by column, so the 16 floats are copied in
            // order without a transpose.
            Mat4 m(1);
            if (ibm.base)
                for (int k = 0; k < 16; ++k) glm::value_ptr(m)[k] = component(ibm, j, k);
            joint.inverseBind = mirrored(m);
            // Inverting the inverse bind matrix gives the joint's pose in bind space, and the
            // fourth column of that pose is its position. A matrix that cannot be inverted yields
            // infinities or NaN, which the next check catches.
            const Mat4 bind = glm::inverse(joint.inverseBind);
            joint.bindPosition = Vec3(bind[3]);
            if (!std::isfinite(joint.bindPosition.x) || !std::isfinite(joint.bindPosition.y) ||
                !std::isfinite(joint.bindPosition.z))
                return fail(what + ": the inverse bind matrix of " + joint.name + " cannot be inverted");
            // Vertices name joints by their place in the skin's list, but animation channels name
            // nodes. This map lets clips() get from one to the other.
            jointOfNode_[n] = static_cast<int>(j);
            out_.joints_.push_back(std::move(joint));
        }
        return true;
    }

    /// Every animation: channels of joints' translations, rotations and scales.
    bool clips() {
        // Each animation adds a clip, even when all its channels were skipped, so clip order
        // follows the file's order.
        for (size_t a = 0; a < g_.animations.size(); ++a) {
            const tinygltf::Animation& ga = g_.animations[a];
            ModelClip clip;
            // An unnamed animation is called after its index, so the first of the file becomes
            // "animation 0" and clip() can still find it.
            clip.name = ga.name.empty() ? "animation " + std::to_string(a) : ga.name;
            const std::string what = "animation " + clip.name;
            for (size_t c = 0; c < ga.channels.size(); ++c) {
                const tinygltf::AnimationChannel& gc = ga.channels[c];
                ModelChannel ch;
                if (gc.target_path == "translation") ch.property = ModelChannel::Property::Translation;
                else if (gc.target_path == "rotation") ch.property = ModelChannel::Property::Rotation;
                else if (gc.target_path == "scale") ch.property = ModelChannel::Property::Scale;
                else continue;  // morph weights: the game has no morph targets
                const std::string where = what + " channel " + std::to_string(c);
                if (gc.target_node < 0 || static_cast<size_t>(gc.target_node) >= g_.nodes.size())
                    return fail(where + ": node " + std::to_string(gc.target_node) + " does not exist");
                if (gc.sampler < 0 || static_cast<size_t>(gc.sampler) >= ga.samplers.size())
                    return fail(where + ": sampler " + std::to_string(gc.sampler) + " does not exist");
                ch.node = g_.nodes[static_cast<size_t>(gc.target_node)].name;
                auto joint = jointOfNode_.find(gc.target_node);
                // A channel may move a node that is no joint of the skin. It is kept with joint -1
                // and the node's name.
                ch.joint = joint == jointOfNode_.end() ? -1 : joint->second;
                const tinygltf::AnimationSampler& gs = ga.samplers[static_cast<size_t>(gc.sampler)];
                const bool cubic = gs.interpolation == "CUBICSPLINE";
                ch.step = gs.interpolation == "STEP";
                View in, out;
                const bool rotation = ch.property == ModelChannel::Property::Rotation;
                if (!accessor(gs.input, TINYGLTF_TYPE_SCALAR, {TINYGLTF_COMPONENT_TYPE_FLOAT}, where + " times", in) ||
                    !accessor(gs.output, rotation ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3,
                              {TINYGLTF_COMPONENT_TYPE_FLOAT}, where + " values", out))
                    return false;
                // A cubic spline keys an in-tangent, the value and an out-tangent: the game
                // plays its values linearly.
                const size_t per = cubic ? 3 : 1;
                // A spline has three values per key: 2 times need 6 values, and the other modes
                // need 2. Matching the counts here keeps the reads in the loop below within the
                // checked range. An empty channel is refused, as the last time is used afterwards.
                if (in.count == 0 || out.count != in.count * per)
                    return fail(where + ": " + std::to_string(out.count) + " values for " + std::to_string(in.count) +
                                " times");
                for (size_t k = 0; k < in.count; ++k) {
                    const float t = component(in, k, 0);
                    // Equal neighbouring times are allowed, a step back is not. The last stored
                    // time is read only from the second key on, when one exists.
                    if (!std::isfinite(t) || (k > 0 && t < ch.times.back()))
                        return fail(where + ": its times do not run forward");
                    ch.times.push_back(t);
                    // For a spline this skips the in-tangent: key 1 reads value 1 * 3 + 1 = 4, the
                    // middle of values 3, 4 and 5.
                    const size_t at = k * per + (cubic ? 1 : 0);
                    // Translations and scales have three floats, so the fourth is filled with 0
                    // instead of being read from the next element.
                    Vec4 v(component(out, at, 0), component(out, at, 1), component(out, at, 2),
                           rotation ? component(out, at, 3) : 0.0f);
                    // The mirror in x: translations flip x, rotations turn the other way about y and z.
                    if (ch.property == ModelChannel::Property::Translation) v.x = -v.x;
                    if (rotation) v = Vec4(v.x, -v.y, -v.z, v.w);
                    ch.values.push_back(v);
                }
                // The times run forward, so the channel's last key is its latest, and the clip
                // lasts as long as its longest channel.
                clip.length = std::max(clip.length, ch.times.back());
                clip.channels.push_back(std::move(ch));
            }
            out_.clips_.push_back(std::move(clip));
        }
        return true;
    }

    // Adds the node's mesh and then its children, depth first. The parent matrix is still in
    // glTF's right-handed space, since the mirroring happens per vertex in primitive(). The depth
    // starts at 0 for a root and grows by one per level.
    bool node(int index, const Mat4& parent, int depth) {
        if (index < 0 || static_cast<size_t>(index) >= g_.nodes.size())
            return fail("node " + std::to_string(index) + " does not exist");
        // A node tree deeper than any model has is a cycle in a broken file.
        if (depth > 64) return fail("node " + std::to_string(index) + " is its own ancestor");
        const tinygltf::Node& n = g_.nodes[static_cast<size_t>(index)];
        Mat4 local(1);
        // A full matrix takes precedence over separate translation, rotation and scale. It is
        // column-major like glm's, so the copy keeps the order.
        if (n.matrix.size() == 16) {
            for (int i = 0; i < 16; ++i) glm::value_ptr(local)[i] = static_cast<float>(n.matrix[static_cast<size_t>(i)]);
        } else {
            // Each glm call multiplies on the right, so the result is translation * rotation *
            // scale and a point is scaled first. Changing the order would shear or misplace
            // children. A missing part counts as identity.
            if (n.translation.size() == 3)
                local = glm::translate(local, Vec3(static_cast<float>(n.translation[0]),
                                                   static_cast<float>(n.translation[1]),
                                                   static_cast<float>(n.translation[2])));
            // The file stores a quaternion as x, y, z, w, while the constructor takes w first.
            if (n.rotation.size() == 4)
                local *= glm::mat4_cast(Quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                             static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
            if (n.scale.size() == 3)
                local = glm::scale(local, Vec3(static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]),
                                               static_cast<float>(n.scale[2])));
        }
        const Mat4 world = parent * local;
        if (n.mesh >= 0) {
            if (static_cast<size_t>(n.mesh) >= g_.meshes.size())
                return fail("node " + std::to_string(index) + ": mesh " + std::to_string(n.mesh) + " does not exist");
            const bool skinned = n.skin >= 0;
            // Every vertex of a skinned model needs its weights: read() pairs the two arrays by
            // index, and one unskinned mesh would shift them apart.
            if (skinIndex_ >= 0 && !skinned)
                return fail("node " + std::to_string(index) + ": a skinned model cannot also hold an unskinned mesh");
            const tinygltf::Mesh& m = g_.meshes[static_cast<size_t>(n.mesh)];
            // A skinned mesh lies in its skin's bind space: its node's own pose is not used.
            const Mat4 at = skinned ? Mat4(1) : world;
            // A mesh named by two unskinned nodes is added twice, once at each node's pose, so the
            // vertices are baked and no node transform is needed later.
            for (size_t p = 0; p < m.primitives.size(); ++p)
                if (!primitive(m.primitives[p], at, skinned,
                               "mesh " + std::to_string(n.mesh) + " primitive " + std::to_string(p)))
                    return false;
        }
        // Children inherit the node's real pose even when its own skinned mesh ignored it.
        for (int c : n.children)
            if (!node(c, world, depth + 1)) return false;
        return true;
    }

    // Resolves an accessor to raw memory and checks its type, its view and its byte range before
    // any element is read. The view is written only on success. The component types are a list
    // because the caller has to decode whichever of them the file used.
    bool accessor(int index, int type, std::initializer_list<int> components, const std::string& what, View& v) {
        if (index < 0 || static_cast<size_t>(index) >= g_.accessors.size())
            return fail(what + ": accessor " + std::to_string(index) + " does not exist");
        const tinygltf::Accessor& a = g_.accessors[static_cast<size_t>(index)];
        if (a.sparse.isSparse) return fail(what + ": sparse accessors are not supported");
        if (a.type != type || std::find(components.begin(), components.end(), a.componentType) == components.end())
            return fail(what + ": accessor " + std::to_string(index) + " has the wrong element type");
        if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= g_.bufferViews.size())
            return fail(what + ": accessor " + std::to_string(index) + " has no buffer view");
        const tinygltf::BufferView& bv = g_.bufferViews[static_cast<size_t>(a.bufferView)];
        if (bv.buffer < 0 || static_cast<size_t>(bv.buffer) >= g_.buffers.size())
            return fail(what + ": buffer view " + std::to_string(a.bufferView) + " has no buffer");
        const std::vector<unsigned char>& data = g_.buffers[static_cast<size_t>(bv.buffer)].data;
        // Size of one element: three 4-byte floats make 12 bytes.
        const size_t element = static_cast<size_t>(tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType)) *
                                                   tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type)));
        // A stride of 0 means tightly packed elements.
        const size_t stride = bv.byteStride ? bv.byteStride : element;
        // The offset is compared first, so that the subtraction after it cannot wrap below zero.
        if (bv.byteOffset > data.size() || bv.byteLength > data.size() - bv.byteOffset)
            return fail(what + ": buffer view " + std::to_string(a.bufferView) + " runs past its buffer (" +
                        std::to_string(bv.byteOffset + bv.byteLength) + " of " + std::to_string(data.size()) +
                        " bytes)");
        // The last element needs only its own size, not a full stride. Three 12-byte positions at
        // offset 12 with stride 32 need 12 + 2 * 32 + 12 = 88 bytes. A count of 0 is handled apart
        // because count - 1 would wrap.
        const size_t need = a.count == 0 ? 0 : a.byteOffset + (a.count - 1) * stride + element;
        if (stride < element || need > bv.byteLength)
            return fail(what + ": accessor " + std::to_string(index) + " runs past its buffer view (" +
                        std::to_string(need) + " of " + std::to_string(bv.byteLength) + " bytes)");
        v = {data.data() + bv.byteOffset + a.byteOffset, stride, a.count, a.componentType};
        return true;
    }

    // Returns null both for a primitive without a material and for a failure. The caller has to
    // look at the error string to tell them apart.
    const Material* material(int index, const std::string& what) {
        if (index < 0) return nullptr;
        if (static_cast<size_t>(index) >= g_.materials.size()) {
            fail(what + ": material " + std::to_string(index) + " does not exist");
            return nullptr;
        }
        // Primitives that share a file material share one Material, so a change made to it at run
        // time shows on all of them.
        auto found = materialOf_.find(index);
        if (found != materialOf_.end()) return found->second;
        const tinygltf::Material& gm = g_.materials[static_cast<size_t>(index)];
        const tinygltf::PbrMetallicRoughness& pbr = gm.pbrMetallicRoughness;
        auto m = std::make_unique<Material>();
        m->setShader("lit");
        // glTF colour factors are linear light; the game's colours are sRGB like its files.
        const std::vector<double>& f = pbr.baseColorFactor;
        // The alpha is a coverage value, not light, so it is passed on without the curve.
        if (f.size() == 4)
            m->setColor({linearToSrgb(f[0]), linearToSrgb(f[1]), linearToSrgb(f[2]), static_cast<float>(f[3])});
        // Maps the metal and roughness factors to the lit shader's parameters: metallic 0 gives
        // specular 0.1 and metallic 1 gives 0.8, while roughness 0.25 gives smoothness 0.75.
        m->setFloat("specular", static_cast<float>(0.1 + 0.7 * std::clamp(pbr.metallicFactor, 0.0, 1.0)));
        m->setFloat("smoothness", static_cast<float>(1.0 - std::clamp(pbr.roughnessFactor, 0.0, 1.0)));
        if (pbr.baseColorTexture.index >= 0) {
            const Texture* t = texture(pbr.baseColorTexture.index, what + ": material " + std::to_string(index));
            if (!t) return nullptr;
            m->setMainTexture(t);
        }
        // Taken before the move empties the pointer. The object itself stays at its address, and
        // the model owns it from then on.
        const Material* raw = m.get();
        out_.materials_.push_back(std::move(m));
        materialOf_[index] = raw;
        return raw;
    }

    // Builds a new RGBA texture on each call, so two materials that use one picture each get their
    // own. The index must not be negative, which material() checks before calling.
    const Texture* texture(int index, const std::string& what) {
        if (static_cast<size_t>(index) >= g_.textures.size()) {
            fail(what + ": texture " + std::to_string(index) + " does not exist");
            return nullptr;
        }
        const int source = g_.textures[static_cast<size_t>(index)].source;
        if (source < 0 || static_cast<size_t>(source) >= g_.images.size()) {
            fail(what + ": texture " + std::to_string(index) + " has no picture");
            return nullptr;
        }
        const tinygltf::Image& im = g_.images[static_cast<size_t>(source)];
        // A negative size is raised to 0 before the cast, where it would turn into a huge number,
        // and is then refused as an empty picture.
        const size_t pixels = static_cast<size_t>(std::max(im.width, 0)) * static_cast<size_t>(std::max(im.height, 0));
        if (pixels == 0 || im.bits != 8 || im.component < 1 || im.component > 4 ||
            im.image.size() < pixels * static_cast<size_t>(im.component)) {
            fail(what + ": picture " + std::to_string(source) + " is missing or cannot be decoded");
            return nullptr;
        }
        std::vector<uint8_t> rgba(pixels * 4);
        const size_t c = static_cast<size_t>(im.component);
        // Widens 1 to 4 channels to RGBA. One or two channels are grey, spread over red, green and
        // blue, and the second is alpha: (90, 128) becomes (90, 90, 90, 128). Without an alpha
        // channel the pixel is opaque.
        for (size_t i = 0; i < pixels; ++i) {
            const uint8_t* s = im.image.data() + i * c;
            uint8_t* d = rgba.data() + i * 4;
            d[0] = s[0];
            d[1] = c >= 3 ? s[1] : s[0];
            d[2] = c >= 3 ? s[2] : s[0];
            d[3] = c == 4 ? s[3] : c == 2 ? s[1] : 255;
        }
        out_.textures_.push_back(std::make_unique<Texture>(im.width, im.height, std::move(rgba)));
        return out_.textures_.back().get();
    }

    // Reads the k-th float of element i. The bytes are copied because file data need not be
    // aligned for a float. Nothing is checked here: the accessor must hold floats and i must be
    // below its count.
    static float component(const View& v, size_t i, int k) {
        float out;
        std::memcpy(&out, v.base + i * v.stride + static_cast<size_t>(k) * 4, 4);
        return out;
    }

    /// JOINTS_0 and WEIGHTS_0 of a skinned primitive's vertices, appended to the model's.
    bool skinOf(const tinygltf::Primitive& p, size_t vertices, const std::string& what) {
        auto j = p.attributes.find("JOINTS_0");
        auto w = p.attributes.find("WEIGHTS_0");
        if (j == p.attributes.end() || w == p.attributes.end()) return fail(what + ": skinned without JOINTS_0 and WEIGHTS_0");
        View joints, weights;
        if (!accessor(j->second, TINYGLTF_TYPE_VEC4,
                      {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT}, what + " JOINTS_0",
                      joints) ||
            !accessor(w->second, TINYGLTF_TYPE_VEC4,
                      {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                       TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT},
                      what + " WEIGHTS_0", weights))
            return false;
        // One set of four joints and weights per vertex, or the skin array would stop matching the
        // vertex array.
        if (joints.count != vertices || weights.count != vertices) return fail(what + ": attributes of different lengths");
        const size_t jointCount = out_.joints_.size();
        for (size_t i = 0; i < vertices; ++i) {
            ModelSkinVertex sv{};
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                const uint8_t* at = joints.base + i * joints.stride;
                uint32_t joint;
                if (joints.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) {
                    joint = at[k];
                } else {
                    // Copied bytewise, since a 16-bit value in the file's buffer need not be
                    // aligned.
                    uint16_t s;
                    std::memcpy(&s, at + k * 2, 2);
                    joint = s;
                }
                const uint8_t* wa = weights.base + i * weights.stride;
                float weight;
                if (weights.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT) {
                    weight = component(weights, i, k);
                } else if (weights.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) {
                    // Integer weights are fractions of the type's largest value: a byte of 51
                    // means 0.2.
                    weight = wa[k] / 255.0f;
                } else {
                    uint16_t s;
                    std::memcpy(&s, wa + k * 2, 2);
                    weight = s / 65535.0f;
                }
                // The negated comparison also catches NaN, and the second test catches infinity.
                if (!(weight >= 0) || !std::isfinite(weight))
                    return fail(what + ": vertex " + std::to_string(i) + " has a bad weight");
                // A joint number is checked only where its weight counts. In an unused slot it may
                // be anything, so the next line stores 0 there and the lookup into the joint list
                // in read() stays in range.
                if (weight > 0 && joint >= jointCount)
                    return fail(what + ": vertex " + std::to_string(i) + " names joint " + std::to_string(joint) +
                                " of " + std::to_string(jointCount));
                sv.joints[k] = weight > 0 ? static_cast<float>(joint) : 0.0f;
                sv.weights[k] = weight;
                sum += weight;
            }
            // Refused because the division below would turn four zero weights into NaN.
            if (sum <= 0) return fail(what + ": vertex " + std::to_string(i) + " has no weight");
            // Makes the weights add up to 1 whatever the file's rounding: 0.6 and 0.6 become 0.5
            // and 0.5.
            for (float& x : sv.weights) x /= sum;
            out_.skin_.push_back(sv);
        }
        return true;
    }

    // Appends one primitive's vertices and triangles to the model's shared arrays and records them
    // as a part with its material. Modes other than plain triangles are skipped without an error.
    // The matrix places the vertices in the model, and is the identity for a skinned mesh.
    bool primitive(const tinygltf::Primitive& p, const Mat4& world, bool skinned, const std::string& what) {
        // Points and lines are not drawn.
        if (p.mode != -1 && p.mode != TINYGLTF_MODE_TRIANGLES) return true;
        auto pos = p.attributes.find("POSITION");
        if (pos == p.attributes.end()) return fail(what + ": no POSITION");
        View positions, normals, uvs, indices;
        if (!accessor(pos->second, TINYGLTF_TYPE_VEC3, {TINYGLTF_COMPONENT_TYPE_FLOAT}, what + " POSITION", positions))
            return false;
        auto nrm = p.attributes.find("NORMAL");
        if (nrm != p.attributes.end() &&
            !accessor(nrm->second, TINYGLTF_TYPE_VEC3, {TINYGLTF_COMPONENT_TYPE_FLOAT}, what + " NORMAL", normals))
            return false;
        auto uv = p.attributes.find("TEXCOORD_0");
        if (uv != p.attributes.end() &&
            !accessor(uv->second, TINYGLTF_TYPE_VEC2, {TINYGLTF_COMPONENT_TYPE_FLOAT}, what + " TEXCOORD_0", uvs))
            return false;
        if ((normals.base && normals.count != positions.count) || (uvs.base && uvs.count != positions.count))
            return fail(what + ": attributes of different lengths");
        if (p.indices >= 0 &&
            !accessor(p.indices, TINYGLTF_TYPE_SCALAR,
                      {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                       TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT},
                      what + " indices", indices))
            return false;
        const Material* mat = material(p.material, what);
        // A null material is valid, so only the error text shows whether material() failed.
        if (!error_.empty()) return false;
        if (skinned && !skinOf(p, positions.count, what)) return false;

        // Number of vertices already in the model. The file's indices start at 0 for each
        // primitive, so with 100 vertices present its index 5 becomes 105.
        const uint32_t base = static_cast<uint32_t>(out_.vertices_.size());
        // The inverse transpose keeps normals perpendicular to their surface under uneven scale,
        // where the plain matrix would tilt them.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
        for (size_t i = 0; i < positions.count; ++i) {
            Vec3 at = Vec3(world * Vec4(component(positions, i, 0), component(positions, i, 1), component(positions, i, 2), 1));
            Vec3 n = normals.base ? glm::normalize(normalMatrix * Vec3(component(normals, i, 0), component(normals, i, 1),
                                                                       component(normals, i, 2)))
                                  : Vec3(0, 1, 0);
            // A normal of zero length has no direction and normalizes to NaN, so it points up,
            // like the normals of a mesh that has none.
            if (!std::isfinite(n.x)) n = Vec3(0, 1, 0);
            // Into the game's space (see mirrored()).
            ModelVertex v{{-at.x, at.y, at.z}, {-n.x, n.y, n.z}, {0, 0}};
            if (uvs.base) {
                v.uv[0] = component(uvs, i, 0);
                // glTF's v runs down the picture; the game's mesh v runs up.
                v.uv[1] = 1.0f - component(uvs, i, 1);
            }
            out_.vertices_.push_back(v);
        }
        // Without an index list the vertices are used in order, three to a triangle.
        const size_t count = indices.base ? indices.count : positions.count;
        if (count % 3) return fail(what + ": " + std::to_string(count) + " indices do not make whole triangles");
        // The start is the current end of the index array, so it must be taken before the
        // triangles are appended.
        ModelPart part{static_cast<uint32_t>(out_.indices_.size()), static_cast<uint32_t>(count), mat};
        for (size_t i = 0; i < count; i += 3) {
            uint32_t tri[3];
            for (size_t k = 0; k < 3; ++k) {
                uint32_t idx = static_cast<uint32_t>(i + k);
                if (indices.base) {
                    const uint8_t* at = indices.base + (i + k) * indices.stride;
                    if (indices.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) {
                        idx = at[0];
                    } else if (indices.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
                        uint16_t s;
                        std::memcpy(&s, at, 2);
                        idx = s;
                    } else {
                        std::memcpy(&idx, at, 4);
                    }
                }
                // Checked before the base is added; afterwards a bad index could land on another
                // primitive's vertex and go unnoticed.
                if (idx >= positions.count)
                    return fail(what + ": index " + std::to_string(idx) + " past its " +
                                std::to_string(positions.count) + " vertices");
                tri[k] = base + idx;
            }
            // The mirror turns the winding round: swap two corners to keep faces outward.
            out_.indices_.insert(out_.indices_.end(), {tri[0], tri[2], tri[1]});
        }
        // A primitive without triangles leaves no empty part behind.
        if (part.indexCount) out_.parts_.push_back(part);
        return true;
    }

    const tinygltf::Model& g_;
    Model& out_;
    // The string passed to parse(), shared by all steps; it stays empty as long as nothing has
    // failed.
    std::string& error_;
    // File material index to the Material built for it; the model owns the objects.
    std::map<int, const Material*> materialOf_;
    // File node index to joint index, filled by skin() and read by clips(). Empty for a model
    // without a skin.
    std::map<int, int> jointOfNode_;
    int skinIndex_ = -1;
};

// The first clip of that name wins, since the reader does not refuse duplicates. The result points
// into the model and must not outlive it; null means no such clip.
const ModelClip* Model::clip(std::string_view name) const {
    for (const ModelClip& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

std::unique_ptr<Model> Model::parse(const uint8_t* data, size_t size, const std::string& label, std::string& error) {
    // Needed for more than tidiness: text left from an earlier load would make primitive() report
    // a failure.
    error.clear();
    tinygltf::TinyGLTF loader;
    // A model is one self-contained file: a URI naming another file (../../anything) is
    // refused rather than read from wherever it points.
    loader.SetFsCallbacks({[](const std::string&, void*) { return false; },
                           [](const std::string& p, void*) { return p; },
                           [](std::vector<unsigned char>*, std::string* err, const std::string& p, void*) {
                               if (err) *err += "refers to another file, " + p + "; models must be one .glb";
                               return false;
                           },
                           [](std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; },
                           nullptr});
    tinygltf::Model g;
    std::string err, warn;
    bool ok;
    // The format is told by the first four bytes, not by the file's extension. The size is tested
    // first so that a shorter input is not read past its end.
    if (size >= 4 && std::memcmp(data, "glTF", 4) == 0) {
        ok = loader.LoadBinaryFromMemory(&g, &err, &warn, data, static_cast<unsigned int>(size));
    } else {
        // A text .gltf: only embedded (data:) buffers and pictures; no other file is read.
        ok = loader.LoadASCIIFromString(&g, &err, &warn, reinterpret_cast<const char*>(data),
                                        static_cast<unsigned int>(size), "");
    }
    if (!ok) {
        while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
        // The loader's message may end in line breaks, which are trimmed above so that the error
        // stays on one line.
        error = label + ": not a readable glTF file: " + (err.empty() ? std::string("unknown error") : err);
        return nullptr;
    }
    auto model = std::make_unique<Model>();
    ModelReader reader(g, *model, error);
    if (!reader.read()) {
        // The reader's messages name only the part of the file at fault, so the label is added
        // here once.
        error = label + ": " + error;
        return nullptr;
    }
    return model;
}

const AssetKind* Model::assetKind() {
    static const AssetKind kind{"model", "models", {".glb", ".gltf"}, [](const std::string& path, std::string& error) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            error = path + ": cannot be read";
            return std::unique_ptr<Asset>();
        }
        // Reads the whole file into memory. The extra parentheses round the first iterator keep
        // the line from being parsed as a function declaration.
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // On failure this is a null asset, with the reason already in the error string.
        return std::unique_ptr<Asset>(parse(bytes.data(), bytes.size(), path, error));
    }};
    return &kind;
}

}  // namespace engine
