// The sprite-sheet generator must reproduce the committed pictures in
// assets/ exactly, and the pictures must keep the properties the game relies
// on: their sizes, black wells in the background, black around the falling
// score digits and the fixed pixel count of the bonus burst.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#if !defined(GLIMMO_ARTGEN_EXE) && defined(GLIMMO_BINARY_DIR)
// The path is built by joining adjacent string literals, so the directory macro must itself be a
// quoted string.
#define GLIMMO_ARTGEN_EXE GLIMMO_BINARY_DIR "/tools/artgen/glimmo-artgen"
#endif
#if !defined(GLIMMO_ASSETS_DIR) && defined(GLIMMO_SOURCE_DIR)
#define GLIMMO_ASSETS_DIR GLIMMO_SOURCE_DIR "/assets"
#endif
#if !defined(GLIMMO_ARTGEN_EXE) || !defined(GLIMMO_ASSETS_DIR)
#error "artgen_test needs GLIMMO_ARTGEN_EXE (the built glimmo-artgen) and GLIMMO_ASSETS_DIR (the assets folder)"
#endif

namespace fs = std::filesystem;

namespace {

// Pixels lie row by row from the top, three bytes each with no padding. A width of 0 stands for a
// picture that could not be read.
struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    bool loaded() const { return w > 0; }
    // In a picture 48 wide, x 2 and y 1 give (48 + 2) * 3 = byte 150. The position is not checked,
    // so callers keep x and y within w and h.
    const unsigned char* at(int x, int y) const { return &rgb[(size_t(y) * w + x) * 3]; }
    bool black(int x, int y) const {
        const unsigned char* p = at(x, y);
        return p[0] == 0 && p[1] == 0 && p[2] == 0;
    }
};

// Asks the decoder for three channels whatever the file holds, so an alpha channel plays no part
// in the comparisons.
Picture load(const fs::path& path) {
    Picture pic;
    int n = 0;
    unsigned char* data = stbi_load(path.string().c_str(), &pic.w, &pic.h, &n, 3);
    // Returns a fresh Picture rather than pic, so that the width is 0 and loaded() tells the
    // failure.
    if (!data) return Picture{};
    pic.rgb.assign(data, data + size_t(pic.w) * pic.h * 3);
    // The bytes were copied into the vector just above, so the decoder's buffer can go.
    stbi_image_free(data);
    return pic;
}

// Makes one shell word of any path. Inside single quotes only the quote itself is special: it
// closes the text, adds an escaped quote and opens the text again, so a'b becomes 'a'\''b'.
std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The arguments reach the shell as they are, so the caller quotes each path. Standard output is
// dropped and the error text goes to errFile, replacing what an earlier run left there.
int run(const std::string& args, const fs::path& errFile) {
    std::string cmd = quoted(GLIMMO_ARTGEN_EXE) + " " + args + " >/dev/null 2>" + quoted(errFile.string());
    int rc = std::system(cmd.c_str());
    // A program ended by a signal has no exit code; it gives -1, which no normal exit can.
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

struct SheetSize {
    const char* file;
    int w, h;
};

// Every picture the game loads, with the size its drawing code assumes.
const SheetSize kSheets[] = {
    {"Image3.png", 1024, 768}, {"font.png", 768, 16},    {"fontbmp.png", 592, 16},  {"Image4.png", 528, 96},
    {"Image1.png", 1664, 192}, {"dark.png", 1664, 192},  {"cpufound.png", 416, 80}, {"littlenos.png", 176, 32},
    {"little.png", 832, 32},   {"scorefont.png", 160, 16}, {"bonus.png", 48, 16},   {"players.png", 540, 424},
    {"b_go.png", 32, 32},      {"go_d.png", 32, 32},     {"b_stop.png", 32, 32},    {"stop_d.png", 32, 32},
    {"b_pause.png", 32, 32},   {"pause_d.png", 32, 32},  {"Image5.png", 32, 32},    {"Image6.png", 32, 32},
    {"won.png", 32, 32},       {"woff.png", 32, 32},     {"non.png", 32, 32},       {"noff.png", 32, 32},
    {"time2.png", 180, 24},
};

// A file that cannot be opened reads as an empty string, so a failure message can call this
// without checking first.
std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Picture committed(const std::string& file) { return load(fs::path(GLIMMO_ASSETS_DIR) / file); }

// Only makes up a path and creates nothing. The process number keeps test processes that run at
// the same time out of each other's files.
fs::path scratch(const std::string& name) {
    return fs::path(::testing::TempDir()) / (name + "-" + std::to_string(::getpid()));
}

TEST(ArtGen, RegeneratesEveryCommittedSheetPixelForPixel) {
    fs::path out = scratch("glimmo-artgen");
    // A folder left by an earlier process with the same number would add its files to the listing
    // checked at the end.
    fs::remove_all(out);
    fs::path err = scratch("glimmo-artgen.err");
    ASSERT_EQ(run(quoted(out.string()), err), 0) << "glimmo-artgen failed: " << readText(err);
    fs::remove(err);
    std::set<std::string> expected;
    for (const SheetSize& s : kSheets) {
        expected.insert(s.file);
        SCOPED_TRACE(s.file);
        Picture fresh = load(out / s.file);
        Picture kept = committed(s.file);
        ASSERT_TRUE(fresh.loaded()) << "not generated";
        ASSERT_TRUE(kept.loaded()) << "missing from " << GLIMMO_ASSETS_DIR;
        EXPECT_EQ(kept.w, s.w);
        EXPECT_EQ(kept.h, s.h);
        // The sizes are asserted, not just expected, because the loop below walks both pixel
        // buffers with one index and would run past the shorter one.
        ASSERT_EQ(fresh.w, kept.w);
        ASSERT_EQ(fresh.h, kept.h);
        // The count goes up only for a pixel that differs, and its old value is 0 just once, so
        // `first` keeps the index of the first difference. In a sheet 48 wide, index 100 is
        // reported as x 4, y 2.
        size_t differing = 0, first = 0;
        for (size_t i = 0; i < size_t(kept.w) * kept.h; ++i)
            if (!std::equal(&fresh.rgb[i * 3], &fresh.rgb[i * 3 + 3], &kept.rgb[i * 3]) && differing++ == 0) first = i;
        EXPECT_EQ(differing, 0u) << "differing pixels, the first at x " << first % kept.w << ", y " << first / kept.w
                                 << "; rerun glimmo-artgen into assets/ and commit";
    }
    // Comparing whole sets of names also catches a sheet the generator writes but kSheets does not
    // list, so a new picture needs its entry there.
    std::set<std::string> produced;
    for (const auto& e : fs::directory_iterator(out)) produced.insert(e.path().filename().string());
    EXPECT_EQ(produced, expected);
    // A failed ASSERT leaves the test before this line, and the generated folder then stays on
    // disk.
    fs::remove_all(out);
}

TEST(ArtGen, BonusSpriteHasExactly501NonBlackPixels) {
    Picture bonus = committed("bonus.png");
    ASSERT_TRUE(bonus.loaded());
    // BurstPicture needs a particle slot for each non-black pixel, so redrawing this sprite
    // changes how much of the pool one burst asks for.
    int lit = 0;
    for (int y = 0; y < bonus.h; ++y)
        for (int x = 0; x < bonus.w; ++x) lit += !bonus.black(x, y);
    EXPECT_EQ(lit, 501);
}

// Each non-black pixel becomes a particle: the digits have hard edges (no
// dim fringe or tinted ground) and no digit reaches into its neighbour's cell.
TEST(ArtGen, ScoreDigitsStandOnPureBlack) {
    Picture digits = committed("scorefont.png");
    ASSERT_TRUE(digits.loaded());
    // Digit d owns the columns from 16 * d to 16 * d + 15; digit 3, for instance, has 48 to 63.
    for (int d = 0; d < 10; ++d) {
        int lit = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = d * 16; x < d * 16 + 16; ++x) {
                if (digits.black(x, y)) continue;
                ++lit;
                const unsigned char* p = digits.at(x, y);
                // The brightest channel decides, so a saturated colour passes even when its other
                // two channels are 0.
                EXPECT_GE(int(std::max({p[0], p[1], p[2]})), 128) << "dim pixel at " << x << "," << y;
                EXPECT_TRUE(x % 16 != 0 && x % 16 != 15) << "digit " << d << " touches its cell edge at " << x << "," << y;
            }
        EXPECT_GT(lit, 20) << "digit " << d << " is missing";
    }
}

struct Region {
    const char* name;
    int x0, x1, y0, y1;   // ends excluded
};

// Areas of the window the game draws into over the background.
const Region kWells[] = {
    {"message panel", 360, 528, 58, 143}, {"banner", 258, 563, 202, 218},       {"player score", 592, 784, 37, 85},
    {"player words", 592, 784, 119, 167}, {"opponent score", 808, 1000, 37, 85}, {"opponent words", 808, 1000, 119, 167},
    {"player last word", 592, 784, 202, 218}, {"opponent last word", 808, 1000, 202, 218},
    {"player list", 597, 780, 256, 735},  {"opponent list", 813, 996, 256, 735}, {"board", 250, 570, 256, 576},
    {"word line", 296, 520, 600, 632},    {"small board", 250, 330, 656, 736},  {"time bar", 382, 562, 680, 704},
    {"name box", 54, 145, 228, 253},      {"portrait", 54, 146, 280, 386},      {"configuration", 168, 200, 264, 296},
    {"effects switch", 168, 200, 312, 344}, {"music switch", 168, 200, 360, 392}, {"stop", 54, 86, 408, 440},
    {"pause", 112, 144, 408, 440},        {"play", 168, 200, 408, 440},         {"best word", 35, 211, 485, 520},
    {"high scores", 35, 213, 560, 730},
};

TEST(ArtGen, BackgroundIsBlackInsideEveryWellAndFramedAroundIt) {
    Picture bg = committed("Image3.png");
    ASSERT_TRUE(bg.loaded());
    // These numbers repeat the places in layout.h without including it, so a moved place has to be
    // changed in both. The banner, for example, starts at 257 plus a gap of 1, and 18 characters
    // of 16 with 17 gaps between them take 305 pixels: 258 to 563.
    for (const Region& r : kWells) {
        SCOPED_TRACE(r.name);
        int stray = 0;
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x) stray += !bg.black(x, y);
        EXPECT_EQ(stray, 0) << "non-black pixels inside";
        // The frame lies just outside: the middle of each side, three pixels out, is not black.
        int mx = (r.x0 + r.x1) / 2, my = (r.y0 + r.y1) / 2;
        // The far ends are excluded, so -3 and +2 are the same distance out. For the board, whose
        // columns are 250 to 569, the samples lie at x 247 and 572.
        EXPECT_FALSE(bg.black(mx, r.y0 - 3));
        EXPECT_FALSE(bg.black(mx, r.y1 + 2));
        EXPECT_FALSE(bg.black(r.x0 - 3, my));
        EXPECT_FALSE(bg.black(r.x1 + 2, my));
    }
    // The close mark in the top-right corner is red.
    int red = 0;
    // The same 32 by 33 pixels as kQuitMark. Of these 1056, more than 200 must be clearly red,
    // which leaves room for the mark's shape to change.
    for (int y = 0; y < 33; ++y)
        for (int x = 992; x < 1024; ++x) {
            const unsigned char* p = bg.at(x, y);
            red += p[0] > 150 && p[1] < 110 && p[2] < 110;
        }
    EXPECT_GT(red, 200);
}

TEST(ArtGen, RefusesAnOutputFolderItCannotCreate) {
    fs::path blocker = scratch("glimmo-artgen-file");
    // The stream is a temporary, closed at the end of the statement, so the file is complete on
    // disk before the generator starts.
    std::ofstream(blocker) << "not a folder";
    fs::path err = scratch("glimmo-artgen-blocked.err");
    // A plain file already has the name the output folder should get, so the folder cannot be made
    // there.
    EXPECT_NE(run(quoted(blocker.string()), err), 0);
    std::string message = readText(err);
    EXPECT_NE(message.find(blocker.string()), std::string::npos) << "error does not name the path: " << message;
    fs::remove(blocker);
    EXPECT_NE(run("", err), 0) << "runs without an output folder";
    fs::remove(err);
}

}  // namespace
