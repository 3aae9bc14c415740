/*
 * Builds draw lists from small scenes and checks their order, positions, colours and clipping,
 * along with the sizes an Image works out for itself. Each test sets an 800 x 600 screen and loads
 * its scene as text; the draw list tests then run one step and call FrameDrawBuilder. Commands are
 * read by index, so the expected count is asserted first, and adding a visible object to a scene
 * shifts the numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Application.h"
#include "engine/render/DrawList.h"
#include "engine/app/FrameDrawBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/TestHarness.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::DrawKind;
using engine::testing::TestHarness;

namespace {

// Sums the area of a plain triangle list, three vertices at a time. The absolute value makes the
// winding irrelevant, but overlapping triangles count twice. Writing i + 2 < size keeps the
// unsigned arithmetic from wrapping on an empty list, which gives 0.
float triangleArea(const std::vector<engine::DrawVertex>& v) {
    float area = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        auto a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

}  // namespace

// "Top" stands before "Low" in the file but has the higher order, so its picture must come last.
// Within "Low" the commands follow the tree, a parent before its children: Faded, Bar, Clock,
// Label.
TEST(CanvasDraw, WorldFirstThenCanvasesInOrderWithGroupAlphaAndFills) {
    TestHarness h;
    engine::Application::setScreenSize(800, 600);
    ASSERT_TRUE(h.LoadSceneText(R"({ "objects": [
      { "name": "Cam", "tag": "MainCamera", "position": [0, 0, -10], "components": [ { "type": "Camera", "backgroundColor": "#102030" } ] },
      { "name": "World", "components": [ { "type": "SpriteRenderer", "sortingOrder": 1000 } ] },
      { "name": "Top", "components": [ { "type": "RectTransform" }, { "type": "Canvas", "sortingOrder": 5 } ],
        "children": [ { "name": "TopPic", "components": [ { "type": "RectTransform", "sizeDelta": [10, 10] }, { "type": "Image" } ] } ] },
      { "name": "Low", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ],
        "children": [
          { "name": "Faded", "components": [ { "type": "RectTransform", "sizeDelta": [100, 100] }, { "type": "Image", "color": [1, 0, 0, 0.8] },
              { "type": "CanvasGroup", "alpha": 0.5 } ],
            "children": [ { "name": "Bar", "components": [ { "type": "RectTransform", "sizeDelta": [200, 20] },
                { "type": "Image", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.25 } ] } ] },
          { "name": "Clock", "components": [ { "type": "RectTransform", "sizeDelta": [100, 100] },
              { "type": "Image", "imageType": "Filled", "fillMethod": "Radial360", "fillAmount": 0.3 } ] },
          { "name": "Label", "components": [ { "type": "RectTransform", "sizeDelta": [300, 50] },
              { "type": "Text", "text": "olá mundo", "upperCase": true, "fontSize": 20 } ] } ] } ] })"));
    // The sprite is made in code, so the test needs no picture file.
    h.scene().Find("World")->GetComponent<engine::SpriteRenderer>()->sprite =
        engine::Sprite::Create(100, 100);
    h.Step();
    engine::DrawList list;
    engine::FrameDrawBuilder::Build(h.scene(), list);
    EXPECT_NEAR(list.background.g, 0x20 / 255.0f, 1e-4f);
    ASSERT_EQ(list.commands.size(), 6u);
    EXPECT_EQ(list.commands[0].sprite->name, "rect");  // the world sprite, despite its high order

    const auto& faded = list.commands[1];
    // The image's own alpha times the group's: 0.8 x 0.5.
    EXPECT_NEAR(faded.color.a, 0.4f, 1e-5f);
    const auto& bar = list.commands[2];  // a quarter of the bar, from the left
    // The bar is 200 wide around x = 400, so it begins at 300. A quarter is 50 wide with its
    // centre at 325, and the texture is cut at the same quarter instead of being squeezed.
    EXPECT_NEAR(bar.size.x, 50, 1e-3f);
    EXPECT_NEAR(bar.center.x, 300 + 25, 1e-3f);
    EXPECT_NEAR(bar.u1, 0.25f, 1e-5f);
    EXPECT_NEAR(bar.color.a, 0.5f, 1e-5f);  // the group reaches the children

    // 30 % of a turn is 108 degrees. The first 90 fill a 50 x 50 quarter, 2500; the other 18 add a
    // triangle with legs 50 and 50 x tan 18, about 406. The sum is near 2906, and no point may lie
    // right of the centre at x = 400.
    const auto& clock = list.commands[3];
    ASSERT_EQ(clock.kind, DrawKind::Triangles);
    // 30 % of the turn clockwise from six o'clock: the lower left quarter and a sliver above it.
    EXPECT_NEAR(triangleArea(clock.vertices),
                2500 + 0.5f * 50 * 50 * std::tan(18 * 3.14159265f / 180), 1.0f);
    for (auto& v : clock.vertices) EXPECT_LE(v.position.x, 400 + 1e-3f);

    const auto& label = list.commands[4];
    ASSERT_EQ(label.kind, DrawKind::Text);
    // The accented letter takes two bytes in UTF-8, so upper-casing byte by byte as ASCII would
    // leave it small.
    EXPECT_EQ(label.text, "OLÁ MUNDO");
    EXPECT_NEAR(label.fontPixels, 20, 1e-3f);
    EXPECT_EQ(list.commands[5].size.x, 10);  // the canvas with the higher order comes last
}

TEST(CanvasDraw, NativeSizeAndPreservedAspect) {
    TestHarness h;
    engine::Application::setScreenSize(800, 600);
    ASSERT_TRUE(h.LoadSceneText(
        R"({ "objects": [ { "name": "C", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ],
        "children": [ { "name": "Pic", "components": [ { "type": "RectTransform", "sizeDelta": [100, 100] }, { "type": "Image" } ] } ] } ] })"));
    auto* img = h.scene().Find("/C/Pic")->GetComponent<engine::Image>();
    img->sprite = engine::Sprite::Create(300, 150, 50);
    // The sprite is twice as wide as high, so in the 100 x 100 rectangle it keeps the full width,
    // gets a height of 50 and is centred, from y = -25 to 25. This is checked before SetNativeSize
    // changes the rectangle.
    img->preserveAspect = true;
    auto r = img->drawRect();
    EXPECT_NEAR(r.width, 100, 1e-4f);
    EXPECT_NEAR(r.height, 50, 1e-4f);
    EXPECT_NEAR(r.y, -25, 1e-4f);
    img->SetNativeSize();  // 300 x 150 px at 50 per unit: 600 x 300 canvas units
    // 300 / 50 is 6 sprite units, which become 600 on the canvas, a factor of 100.
    EXPECT_NEAR(img->rectTransform()->rect().width, 600, 1e-4f);
    EXPECT_NEAR(img->rectTransform()->rect().height, 300, 1e-4f);
}

// The particle system emits nothing over time and four particles in one burst at time 0, so the
// number of commands is fixed.
TEST(CanvasDraw, CanvasParticlesAndMaskedChildrenDrawWithTheirCanvas) {
    TestHarness h;
    engine::Application::setScreenSize(800, 600);
    ASSERT_TRUE(h.LoadSceneText(R"({ "objects": [
      { "name": "Cam", "tag": "MainCamera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
      { "name": "C", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ],
        "children": [
          { "name": "View", "components": [ { "type": "RectTransform", "sizeDelta": [100, 100] }, { "type": "RectMask2D" } ],
            "children": [ { "name": "Wide", "components": [ { "type": "RectTransform", "sizeDelta": [300, 20] }, { "type": "Image" } ] } ] },
          { "name": "Sparkle", "components": [ { "type": "RectTransform" },
              { "type": "ParticleSystem", "rateOverTime": 0, "bursts": [ { "time": 0, "count": 4 } ], "startSize": 10, "startSpeed": 0 },
              { "type": "UIParticleSystem" } ] } ] } ] })"));
    h.Step();
    engine::DrawList list;
    engine::FrameDrawBuilder::Build(h.scene(), list);
    // One masked image and four particles. Particles drawn by the world pass as well would raise
    // the count.
    ASSERT_EQ(list.commands.size(), 5u);  // nothing from the world pass
    const auto& wide = list.commands[0];
    ASSERT_TRUE(wide.clipped);
    // The mask is 100 wide around x = 400, so it starts at 350, while the image inside would reach
    // from 250 to 550.
    EXPECT_NEAR(wide.clip.x, 350, 1e-3f);
    EXPECT_NEAR(wide.clip.w, 100, 1e-3f);
    for (size_t i = 1; i < 5; ++i) {
        EXPECT_TRUE(list.commands[i].roundDot);
        EXPECT_NEAR(list.commands[i].size.x, 10, 1e-3f);  // canvas units are pixels here
        // The particles sit beside the masked "View", not under it, so its clip must not leak into
        // them.
        EXPECT_FALSE(list.commands[i].clipped);
    }
}
