/*
 * Translates between grade names, bad-pin numbers and their texts through small ordered tables,
 * where an entry's position carries its number. Unknown input gives 0 or an empty view instead of
 * an error.
 */
#include "lockpick/LockGrade.h"

#include "core/GameNames.h"

#include <array>

namespace game::LockGrade {

// "Pioneer" sits at index 2, so it yields 3.
int32_t badPinCount(std::string_view grade) {
    static constexpr std::array<std::string_view, 5> grades = {kNewbie, kApprentice, kPioneer, kProfessional, kMaster};
    for (size_t i = 0; i < grades.size(); ++i)
        if (grade == grades[i]) return static_cast<int32_t>(i) + 1;
    return 0;
}

std::string_view badPinTag(int32_t k) {
    static constexpr std::array<std::string_view, 5> tags = {Tags::badPin1, Tags::badPin2, Tags::badPin3,
                                                             Tags::badPin4, Tags::badPin5};
    // The range test must come before the cast: k = 0 would otherwise wrap to a huge index.
    return k >= 1 && k <= 5 ? tags[static_cast<size_t>(k - 1)] : std::string_view{};
}

int32_t badPinNumber(std::string_view tag) {
    for (int32_t k = 1; k <= 5; ++k)
        if (tag == badPinTag(k)) return k;
    return 0;
}

std::string_view placeText(int32_t k) {
    // Listed backwards because the highest number counts first: k = 5 reads index 4, " - 1st".
    static constexpr std::array<std::string_view, 5> places = {" - 5th", " - 4th", " - 3rd", " - 2nd", " - 1st"};
    return k >= 1 && k <= 5 ? places[static_cast<size_t>(k - 1)] : std::string_view{};
}

}  // namespace game::LockGrade
