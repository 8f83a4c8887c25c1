#include "platform/scene/NearestNames.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

char fold(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

/// Edits (insert, delete, replace, swap of neighbours) from a to b, case folded.
size_t editDistance(std::string_view a, std::string_view b) {
    const size_t n = a.size(), m = b.size();
    std::vector<size_t> prev2(m + 1), prev(m + 1), cur(m + 1);
    for (size_t j = 0; j <= m; ++j) prev[j] = j;
    for (size_t i = 1; i <= n; ++i) {
        cur[0] = i;
        for (size_t j = 1; j <= m; ++j) {
            const bool same = fold(a[i - 1]) == fold(b[j - 1]);
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (same ? 0 : 1)});
            if (i > 1 && j > 1 && fold(a[i - 1]) == fold(b[j - 2]) && fold(a[i - 2]) == fold(b[j - 1]))
                cur[j] = std::min(cur[j], prev2[j - 2] + 1);
        }
        std::swap(prev2, prev);
        std::swap(prev, cur);
    }
    return prev[m];
}

}  // namespace

std::vector<std::string> nearestNames(std::string_view name, const std::vector<std::string_view>& known) {
    // A third of the name's length, at least one edit and at most three: close enough to
    // be a slip, not so loose that every short name matches.
    const size_t limit = std::clamp<size_t>(name.size() / 3, 1, 3);
    std::vector<std::pair<size_t, std::string_view>> close;
    for (std::string_view k : known) {
        const size_t d = editDistance(name, k);
        if (d <= limit && !(d == 0 && k == name)) close.emplace_back(d, k);
    }
    std::stable_sort(close.begin(), close.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<std::string> out;
    for (const auto& c : close) {
        if (out.size() == 3) break;
        if (std::find(out.begin(), out.end(), c.second) == out.end()) out.emplace_back(c.second);
    }
    return out;
}

std::string didYouMean(std::string_view name, const std::vector<std::string_view>& known) {
    const std::vector<std::string> near = nearestNames(name, known);
    if (near.empty()) return "";
    std::string text = " (did you mean ";
    for (size_t i = 0; i < near.size(); ++i)
        text += (i == 0 ? "" : i + 1 == near.size() ? " or " : ", ") + ("\"" + near[i] + "\"");
    return text + "?)";
}

}  // namespace engine
