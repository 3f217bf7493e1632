// Pictures decoded once while they are likely to be shown again, counted
// through a headless runtime's screen: a screen entered again decodes nothing
// it decoded before, and past the budget the least recently used picture that
// nothing shows goes first.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/display/shapes.h"
#include "engine/render/screen.h"
#include "headless_runtime.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// A screen that shows its pictures.
class PictureScene : public Scene {
public:
    PictureScene(Runtime& rt, std::vector<std::string> files) : rt_(rt), files_(std::move(files)) {}
    void create() override {
        for (const auto& file : files_) make<Image>(&view(), rt_.graphics(), file);
    }

private:
    Runtime& rt_;
    std::vector<std::string> files_;
};

class PictureCacheTest : public ::testing::Test {
protected:
    PictureCacheTest() {
        fs::create_directories(resources / "images");
        // 32 x 32: 4 KiB as a texture.
        for (const char* name : {"a", "b", "c", "d", "e"}) writePicture("images/" + std::string(name) + ".png", 32);
    }
    ~PictureCacheTest() override {
        rt.reset();
        fs::remove_all(resources);
    }

    void writePicture(const std::string& name, int size) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 200, 100, 50));
        IMG_SavePNG(s, (resources / name).c_str());
        SDL_FreeSurface(s);
    }
    void start(const std::map<std::string, std::string>& settings = {}) {
        rt = makeHeadlessRuntime(resources, {320, 480}, "320x480", settings);
    }
    // Enters the screen, leaving the one shown, which goes with its pictures' objects.
    void enter(const std::string& name, std::vector<std::string> files) {
        const std::string left = rt->scenes().currentName();
        rt->scenes().add(name, [this, files] { return std::make_unique<PictureScene>(*rt, files); });
        rt->scenes().gotoScene(name);
        runFrames(*rt, 100);
        if (!left.empty()) rt->scenes().removeScene(left);
        runFrames(*rt, 100);
    }
    uint64_t decodes() const { return rt->screen().pictures().decodes; }

    const fs::path resources = fs::temp_directory_path() / ("pw-pictures-" + std::to_string(::getpid()));
    std::unique_ptr<Runtime> rt;
};

TEST_F(PictureCacheTest, AScreenEnteredAgainDecodesNoPictureItDecodedBefore) {
    start();
    enter("menu", {"images/a.png", "images/b.png", "images/b.png"});
    EXPECT_EQ(decodes(), 2u);  // a picture shown twice is decoded once
    enter("board", {"images/c.png"});
    EXPECT_EQ(decodes(), 3u);
    enter("menu2", {"images/a.png", "images/b.png"});
    enter("board2", {"images/c.png", "images/d.png"});
    EXPECT_EQ(decodes(), 4u);
    EXPECT_EQ(rt->screen().pictures().keptBytes, 4u * 4096);
}

TEST_F(PictureCacheTest, PastTheBudgetTheLeastRecentlyUsedPictureThatNothingShowsGoesFirst) {
    start({{"texture_budget_mb", std::to_string(3 * 4096 / double(1 << 20))}});  // three pictures
    enter("one", {"images/a.png"});
    enter("two", {"images/b.png"});
    enter("three", {"images/c.png"});
    enter("again", {"images/a.png"});  // a is the most recently used now, b the least
    EXPECT_EQ(decodes(), 3u);
    enter("four", {"images/d.png"});  // four kept: b goes
    EXPECT_EQ(decodes(), 4u);
    EXPECT_EQ(rt->screen().pictures().keptBytes, 3u * 4096);
    enter("others", {"images/a.png", "images/c.png", "images/d.png"});
    EXPECT_EQ(decodes(), 4u);
    enter("b", {"images/b.png"});
    EXPECT_EQ(decodes(), 5u);
}

TEST_F(PictureCacheTest, APictureShownIsNeverLetGoWhateverTheBudget) {
    writePicture("images/big.png", 256);  // 256 KiB, past the budget on its own
    start({{"texture_budget_mb", "0.01"}});
    auto shown = make<Image>(&rt->appLayer(), rt->graphics(), "images/big.png");
    enter("one", {"images/a.png"});
    enter("two", {"images/b.png", "images/c.png"});
    EXPECT_EQ(decodes(), 4u);
    // The same texture, not a second copy: it was kept all along.
    EXPECT_EQ(make<Image>(&rt->appLayer(), rt->graphics(), "images/big.png")->texture(), shown->texture());
    EXPECT_EQ(decodes(), 4u);
    enter("three", {"images/d.png"});  // decoded past the budget: a goes, as nothing shows it
    enter("four", {"images/a.png"});
    EXPECT_EQ(decodes(), 6u);
    EXPECT_EQ(make<Image>(&rt->appLayer(), rt->graphics(), "images/big.png")->texture(), shown->texture());
}

}  // namespace
