#pragma once
// The lock's difficulty grades and bad-pin tags, shared by the lock record, the pin
// assignment and the judging of strikes. A grade names how many pins are bad: "Newbie"
// one, "Apprentice" two, "Pioneer" three, "Professional" four, "Master" five. The pin
// tagged "BadPinK" must be the (6 - K)-th pin to count: "BadPin5" first ... "BadPin1" last.
#include <cstdint>
#include <string_view>

namespace game::LockGrade {

inline constexpr std::string_view kNewbie = "Newbie";
inline constexpr std::string_view kApprentice = "Apprentice";
inline constexpr std::string_view kPioneer = "Pioneer";
inline constexpr std::string_view kProfessional = "Professional";
inline constexpr std::string_view kMaster = "Master";
/// The record's grade before the difficulty manager's first frame.
inline constexpr std::string_view kNone = "none";

/// The lock has five pins, indexed 0 to 4 by their place in the lock manager's list.
inline constexpr int32_t kPinCount = 5;
/// A stored bad-pin index above 4 means "none assigned"; this is the value written.
inline constexpr int32_t kUnassigned = 99;

/// Bad pins of a grade (1 to 5), or 0 for any other name.
int32_t badPinCount(std::string_view grade);
/// "BadPin1" ... "BadPin5" for k = 1 ... 5.
std::string_view badPinTag(int32_t k);
/// K of a tag "BadPinK" (1 to 5), or 0 for any other tag.
int32_t badPinNumber(std::string_view tag);
/// The place text of the assignment log: " - 1st" for k = 5 ... " - 5th" for k = 1.
std::string_view placeText(int32_t k);

}  // namespace game::LockGrade
