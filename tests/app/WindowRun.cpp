/*
 * Runs the built program through the shell, gathers its output and exit code, and reads saved PNG
 * files back as pixels. Each run in a test process is given the same profile folder, so the runs
 * share whatever the program keeps there.
 */
#include "WindowRun.h"

#include <stb_image.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>

namespace app::test {

Rgb Image::at(int x, int y) const {
    // Rows are packed, three bytes a pixel: at width 640, (2, 1) starts at byte (640 + 2) * 3 =
    // 1926.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

Rgb Image::mean(int x0, int y0, int x1, int y1) const {
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Rgb c = at(x, y);
            r += c.r;
            g += c.g;
            b += c.b;
            ++n;
        }
    // A rectangle without pixels gives black instead of a division by zero.
    if (n == 0) return {0, 0, 0};
    return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

Image loadPng(const std::string& path) {
    Image img;
    int n = 0;
    stbi_uc* data = stbi_load(path.c_str(), &img.width, &img.height, &n, 3);
    if (!data) {
        img.width = img.height = 0;
        return img;
    }
    img.rgb.assign(data, data + static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 3);
    stbi_image_free(data);
    return img;
}

RunResult runGhostline(const std::vector<std::string>& args) {
    std::string cmd = "'" GHOSTLINE_WINDOW_EXE "' --profile '" + testProfile() + "'";
    for (const std::string& a : args) {
        std::string quoted = "'";
        // A quote inside an argument closes the string, adds an escaped quote and reopens it: a'b
        // becomes 'a'\''b'.
        for (char c : a) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        cmd += " " + quoted + "'";
    }
    cmd += " 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t got;
    while ((got = fread(buf, 1, sizeof(buf), p)) > 0) r.output.append(buf, got);
    int status = pclose(p);
    // A run ended by a signal has no exit code and gives -1.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

const std::string& testProfile() {
    struct Folder {
        std::string path = tempPath("-profile");
        ~Folder() {
            // The overload with an error code reports failure without throwing, since a destructor
            // must not throw.
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder;
    return folder.path;
}

std::string fixtureAssets() { return GHOSTLINE_SOURCE_DIR "/tests/app/fixtures/assets"; }

std::string tempPath(const std::string& suffix) {
    static std::atomic<int> counter{0};
    return (std::filesystem::temp_directory_path() /
            ("ghostline-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + suffix))
        .string();
}

}  // namespace app::test
