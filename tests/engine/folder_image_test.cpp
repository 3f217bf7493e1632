// Pictures the app saved or took: shown from the documents and temporary
// folders, and groups saved as JPEG files.

#include <SDL_image.h>

#include <fstream>

#include "engine/display/shapes.h"
#include "engine/render/graphics.h"
#include "render_fixture.h"

using engine::Folder;
using engine::Image;
using engine::make;

namespace {

std::shared_ptr<SDL_Surface> loadArgb(const std::filesystem::path& file) {
    std::shared_ptr<SDL_Surface> loaded(IMG_Load(file.c_str()), SDL_FreeSurface);
    if (!loaded) return nullptr;
    return {SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface};
}

Rgb pixelOf(const SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    Uint8 r, g, b;
    SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], s->format, &r, &g, &b);
    return {r, g, b};
}

int writes(const engine::Trace& trace, const std::string& file) {
    int n = 0;
    for (const auto& e : trace.events()) n += e["ev"] == "write" && e.value("file", "") == file;
    return n;
}

}  // namespace

TEST_F(RenderTest, ImagesOfTheDocumentsAndTemporaryFoldersShowAsTheyAre) {
    struct Case {
        Folder folder;
        const char* dir;
        Rgb colour;
    };
    for (const Case c : {Case{Folder::Documents, "docs", kRed}, Case{Folder::Temporary, "tmp", kBlue}}) {
        SCOPED_TRACE(c.dir);
        root->clear();
        // The 2x screen would pick "@2x" in the resources; these files are shown at scale 1 regardless.
        writeImageFile(base_ / c.dir / "photo.png", 40, 20, c.colour);
        writeImageFile(base_ / c.dir / "photo@2x.png", 80, 40, kGreen);
        auto& s = open({640, 960});
        auto image = make<Image>(root.get(), s.graphics(), c.folder, "photo.png");
        ASSERT_NE(image->texture(), nullptr);
        EXPECT_EQ(image->width(), 40);
        EXPECT_EQ(image->height(), 20);
        image->setPosition(100, 100);
        // The app's files change under their names (a new photo): each image reads the file as it is now.
        writeImageFile(base_ / c.dir / "photo.png", 40, 20, kWhite);
        make<Image>(root.get(), s.graphics(), c.folder, "photo.png")->setPosition(200, 100);
        // The resource folder's name is another file.
        EXPECT_EQ(s.graphics().image("photo.png"), nullptr);
        draw();
        EXPECT_TRUE(near(pixel(200, 200), c.colour));
        EXPECT_TRUE(near(pixel(200 - 30, 200), c.colour));  // 40 units at scale 2: 80 pixels wide
        EXPECT_TRUE(near(pixel(400, 200), kWhite));
    }
}

TEST_F(RenderTest, AnImageShowsOnlyItsRegionStretchedOverItsSize) {
    // Red on the left half, blue on the right: the right half fills the whole 40 x 40 units.
    writeImageFile(base_ / "docs" / "photo.png", 40, 20, kRed, kBlue);
    auto& s = open({640, 960});
    auto image = make<Image>(root.get(), s.graphics(), Folder::Documents, "photo.png", 40, 40);
    image->region = engine::TextureRegion{20, 0, 20, 20};
    image->setPosition(100, 100);
    draw();
    for (const int x : {164, 200, 236}) EXPECT_TRUE(near(pixel(x, 200), kBlue)) << x;
}

TEST_F(RenderTest, FolderImageNamesThatLeaveTheFolderOrNameNothingShowNothingWithOneLogLine) {
    writeImageFile(base_ / "outside.png", 10, 10, kRed);
    writeImageFile(base_ / "docs" / "ok.png", 10, 10, kRed);
    std::filesystem::create_directories(base_ / "tmp");
    std::ofstream(base_ / "tmp" / "broken.png") << "not a picture";
    auto& s = open({320, 480});
    struct Case {
        Folder folder;
        std::string name;
    };
    const Case cases[] = {
        {Folder::Documents, "../outside.png"},
        {Folder::Temporary, "../docs/ok.png"},
        {Folder::Documents, (base_ / "docs" / "ok.png").string()},
        {Folder::Documents, "none.png"},
        {Folder::Temporary, "broken.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = logLines();
        auto image = make<Image>(root.get(), s.graphics(), c.folder, c.name);
        EXPECT_EQ(image->texture(), nullptr);
        EXPECT_EQ(image->width(), 0);
        EXPECT_EQ(logLines(), before + 1);
        make<Image>(root.get(), s.graphics(), c.folder, c.name);  // the same again: no second line
        EXPECT_EQ(logLines(), before + 1);
    }
}

TEST_F(RenderTest, GroupSavedAsJpegHasTheScreensPixelScaleAndItsColours) {
    struct Case {
        engine::Size screen;
        int scale;
    };
    for (const Case c : {Case{{320, 480}, 1}, Case{{640, 960}, 2}}) {
        SCOPED_TRACE(c.scale);
        root->clear();
        auto& s = open(c.screen);
        auto group = make<engine::Group>(root.get());
        // Where the group stands and how it turns don't matter: the picture is of its content.
        group->setPosition(200, 300);
        group->rotation = 30;
        auto left = make<engine::Rect>(group.get(), 40, 50);
        left->fill = engine::Color::rgb255(255, 0, 0);
        left->setPosition(30, 35);  // covers 10..50 x 10..60
        auto right = make<engine::Rect>(group.get(), 40, 50);
        right->fill = engine::Color::rgb255(0, 0, 255);
        right->setPosition(70, 35);  // covers 50..90
        std::filesystem::create_directories(base_ / "docs");
        const int before = writes(trace, "1.jpg");
        ASSERT_TRUE(s.saveJpeg(*group, Folder::Documents, "1.jpg"));
        EXPECT_EQ(writes(trace, "1.jpg"), before + 1);  // through the folders' atomic write

        const auto jpeg = loadArgb(base_ / "docs" / "1.jpg");
        ASSERT_TRUE(jpeg);
        EXPECT_EQ(jpeg->w, 80 * c.scale);
        EXPECT_EQ(jpeg->h, 50 * c.scale);
        EXPECT_TRUE(near(pixelOf(jpeg.get(), 20 * c.scale, 25 * c.scale), kRed, 40));
        EXPECT_TRUE(near(pixelOf(jpeg.get(), 60 * c.scale, 25 * c.scale), kBlue, 40));
        // Only the temporary file's rename put it there: nothing is left beside it.
        for (const auto& entry : std::filesystem::directory_iterator(base_ / "docs"))
            EXPECT_EQ(entry.path().filename(), "1.jpg");
    }
}

TEST_F(RenderTest, GroupThatShowsNothingOrANameOutsideTheFolderIsNotSaved) {
    auto& s = open({320, 480});
    auto empty = make<engine::Group>(root.get());
    auto hidden = make<engine::Group>(root.get());
    make<engine::Rect>(hidden.get(), 10, 10)->visible = false;
    auto shown = make<engine::Group>(root.get());
    make<engine::Rect>(shown.get(), 10, 10);
    struct Case {
        const engine::Group* group;
        const char* name;
    };
    for (const Case c : {Case{empty.get(), "a.jpg"}, Case{hidden.get(), "b.jpg"}, Case{shown.get(), "../c.jpg"}}) {
        SCOPED_TRACE(c.name);
        const int before = logLines();
        EXPECT_FALSE(s.saveJpeg(*c.group, Folder::Documents, c.name));
        EXPECT_EQ(logLines(), before + 1);
    }
    EXPECT_FALSE(std::filesystem::exists(base_ / "docs" / "a.jpg"));
    EXPECT_FALSE(std::filesystem::exists(base_ / "c.jpg"));
}
