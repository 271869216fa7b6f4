// Screenshots: the frame drawn offscreen written as a 480 x 800 PNG.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Screenshot.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

// Uses no shared runtime: each test builds the one it needs, as the renderers differ, and it is
// gone before the folder is removed here.
class ScreenshotTest : public ::testing::Test {
public:
    ~ScreenshotTest() override { support::removeTree(dir); }

protected:
    std::string dir = support::makeTempDir("bubble-shot-");
};

TEST_F(ScreenshotTest, OffscreenFrameIsWrittenAtDesignSize) {
    RuntimeConfig c = RuntimeConfig::forTests();
    c.renderer = RendererKind::OpenGLOffscreen;
    Runtime rt(c);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
    // Four bytes a pixel, starting at zero; only red and alpha are raised, which gives opaque red.
    std::vector<uint8_t> red(4 * 4 * 4, 0);
    for (size_t i = 0; i < red.size(); i += 4) red[i] = 255, red[i + 3] = 255;
    Sprite* quad = Sprite::createWithTexture(Texture2D::createWithPixels(4, 4, red.data()));
    quad->setScale(25);  // 100 x 100 around (240, 400)
    quad->setPosition(240, 400);
    scene->addChild(quad);
    rt.director().runWithScene(scene);
    rt.frame();

    const std::string path = dir + "/shot.png";
    ASSERT_TRUE(saveScreenshot(rt.renderer(), path));
    Image img;
    ASSERT_TRUE(img.initWithImageFile(path));
    EXPECT_EQ(img.getWidth(), 480);
    EXPECT_EQ(img.getHeight(), 800);
    EXPECT_EQ(img.pixelAt(240, 400), Color4B(255, 0, 0, 255));
    // The quad spans x 190 to 290 and y 350 to 450, so 195 is just inside, while x 180 and y 340
    // below are just outside and show the blue layer.
    EXPECT_EQ(img.pixelAt(195, 400), Color4B(255, 0, 0, 255));
    EXPECT_EQ(img.pixelAt(180, 400), Color4B(0, 0, 255, 255));
    EXPECT_EQ(img.pixelAt(240, 340), Color4B(0, 0, 255, 255));
    EXPECT_EQ(img.pixelAt(0, 799), Color4B(0, 0, 255, 255));
}

// The save still succeeds and returns true: the picture has the full design size in opaque black,
// and the log line is what tells it from a real frame.
TEST_F(ScreenshotTest, RendererThatCannotReadBackGivesABlackPicture) {
    Runtime rt(RuntimeConfig::forTests());
    const std::string path = dir + "/black.png";
    ASSERT_TRUE(saveScreenshot(rt.renderer(), path));
    EXPECT_TRUE(
        support::loggedLike(rt.log(), "Screenshot: this renderer cannot read back its frame; {}/black.png is black"));
    Image img;
    ASSERT_TRUE(img.initWithImageFile(path));
    EXPECT_EQ(img.getWidth(), 480);
    EXPECT_EQ(img.getHeight(), 800);
    EXPECT_EQ(img.pixelAt(100, 100), Color4B(0, 0, 0, 255));

    // Missing folders are not created; the save returns false and logs the path it could not
    // write.
    EXPECT_FALSE(saveScreenshot(rt.renderer(), dir + "/no/such/folder/x.png"));
    EXPECT_TRUE(support::loggedLike(rt.log(), "Screenshot: cannot write {}"));
}

}  // namespace
