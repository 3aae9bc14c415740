/*
 * Checks how sprites and materials are loaded from content files, and how a material's values
 * travel to the draw commands. The loading tests write small files into a temporary content
 * folder, open a Resources on its root and compare the loaded fields or the error text. The last
 * two load a whole scene instead, so that material overrides and field errors are seen through the
 * component loader. Paths are given without an extension, while the errors name the real file or
 * the place inside the JSON.
 */
#include <gtest/gtest.h>

#include "engine/base/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldDrawBuilder.h"
#include "engine/resources/Resources.h"
#include "tests/engine/render/RenderFixture.h"

using engine::Material;
using engine::Resources;
using engine::Sprite;

// Three sources of the size are covered: width and height attributes, with or without "px", the
// viewBox when those are absent, and the PNG header.
TEST(SpriteAsset, ReadsSizeFromSvgAndPngAndTheSidecarSettings) {
    rendertest::ContentDir c;
    c.write(
        "sprites/sized.svg",
        R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" width="64px" height="32"></svg>)");
    c.write("sprites/boxed.svg",
            R"(<svg viewBox="0 0 120 80" xmlns="http://www.w3.org/2000/svg"></svg>)");
    c.write("sprites/boxed.sprite.json", R"({ "pixelsPerUnit": 40, "pivot": [0.5, 0] })");
    // A PNG header: signature, IHDR of 3 x 5 pixels.
    c.write("sprites/tiny.png",
            std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x03\0\0\0\x05", 24));
    Resources res(c.root());

    auto sized = res.Load<Sprite>("sprites/sized");
    ASSERT_TRUE(sized);
    EXPECT_EQ(sized->pixelWidth, 64);
    EXPECT_EQ(sized->pixelHeight, 32);
    EXPECT_TRUE(sized->isVector());
    EXPECT_EQ(sized->contentPath, "sprites/sized");

    auto boxed = res.Load<Sprite>("sprites/boxed");
    ASSERT_TRUE(boxed);
    EXPECT_EQ(boxed->pixelWidth, 120);
    // 120 pixels at the sidecar's 40 per unit make 3 units.
    EXPECT_FLOAT_EQ(boxed->worldSize().x, 3.0f);
    EXPECT_FLOAT_EQ(boxed->pivot.y, 0.0f);

    auto tiny = res.Load<Sprite>("sprites/tiny");
    ASSERT_TRUE(tiny);
    EXPECT_EQ(tiny->pixelWidth, 3);
    EXPECT_EQ(tiny->pixelHeight, 5);
    EXPECT_FALSE(tiny->isVector());
}

TEST(SpriteAsset, BadPicturesAreReportedWithTheirFile) {
    rendertest::ContentDir c;
    c.write("sprites/empty.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>");
    c.write("sprites/fake.png", "not a picture at all, really");
    c.write("sprites/ok.svg", "<svg width=\"4\" height=\"4\"></svg>");
    c.write("sprites/ok.sprite.json", R"({ "pixelsPerUnit": -1 })");
    Resources res(c.root());
    // Each row pairs a path with a fragment that its error must contain. The ok picture is itself
    // well formed, so its failure comes from the sidecar, and the message has to point there.
    struct Case {
        const char* path;
        const char* expected;
    } cases[] = {{"sprites/empty", "neither width and height nor a viewBox"},
                 {"sprites/fake", "not a PNG picture"},
                 {"sprites/ok", "ok.sprite.json: /pixelsPerUnit"},
                 {"sprites/missing", "no resource at"}};
    for (const auto& k : cases) {
        std::string error;
        EXPECT_FALSE(res.Load<Sprite>(k.path, error)) << k.path;
        EXPECT_NE(error.find(k.expected), std::string::npos) << k.path << ": " << error;
    }
}

TEST(MaterialAsset, LoadsNamedFloatsAndColours) {
    rendertest::ContentDir c;
    c.write("Materials/Sprite_Glow.json",
            R"({ "kind": "Material", "shader": "Sprite/Glow", "color": [1, 1, 1, 0.8],
        "floats": { "_Outline": 0, "_OutlineSize": 6 }, "colors": { "_OutlineColor": "#ff8000ff" } })");
    c.write("Materials/NotOne.json", R"({ "objects": [] })");
    c.write("Materials/Bad.json", R"({ "kind": "Material", "floats": { "_Outline": "yes" } })");
    Resources res(c.root());
    auto m = res.Load<Material>("Materials/Sprite_Glow");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->shader, "Sprite/Glow");
    EXPECT_FLOAT_EQ(m->GetFloat("_OutlineSize"), 6.0f);
    EXPECT_TRUE(m->HasProperty("_Outline"));
    // The colour is read as red, green, blue, alpha: the second pair of #ff8000ff is 80 in hex,
    // which is 128 of 255.
    EXPECT_FLOAT_EQ(m->GetColor("_OutlineColor").g, 128.0f / 255.0f);
    // The file's top-level "color" is reached as the property "_Color", beside the named entries
    // under "colors".
    EXPECT_FLOAT_EQ(m->GetColor("_Color").a, 0.8f);

    std::string error;
    EXPECT_FALSE(res.Load<Material>("Materials/NotOne", error));
    EXPECT_NE(error.find("NotOne.json: /kind"), std::string::npos) << error;
    EXPECT_FALSE(res.Load<Material>("Materials/Bad", error));
    // The JSON path leads to the single wrong value, a string where a number is expected, not just
    // to the "floats" block.
    EXPECT_NE(error.find("/floats/_Outline"), std::string::npos) << error;
}

TEST(MaterialAsset, OutlineIsPerInstanceAndReachesTheDrawCommand) {
    rendertest::ContentDir c;
    c.write("Materials/Sprite_Glow.json",
            R"({ "kind": "Material", "floats": { "_Outline": 0, "_OutlineSize": 5 } })");
    auto h = c.harness();
    engine::Application::setScreenSize(1000, 1000);
    ASSERT_TRUE(h->LoadSceneText(R"({ "objects": [
      { "name": "Cam", "tag": "MainCamera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
      { "name": "A", "components": [ { "type": "SpriteRenderer", "material": "Materials/Sprite_Glow" } ] },
      { "name": "B", "components": [ { "type": "SpriteRenderer", "material": "Materials/Sprite_Glow", "sortingOrder": 1 } ] } ] })"));
    auto* a = h->scene().Find("A")->GetComponent<engine::SpriteRenderer>();
    auto* b = h->scene().Find("B")->GetComponent<engine::SpriteRenderer>();
    // The scene names no sprite, so both renderers get one here; the picture is built in memory
    // and needs no content file.
    a->sprite = b->sprite = Sprite::Create(100, 100);
    // Both components hold the same material object, which is what makes the next checks
    // meaningful: a write that went into it would show up in B as well.
    EXPECT_EQ(a->sharedMaterial, b->sharedMaterial);

    // The value is kept on the renderer and hides the material's own 0; B and the shared material
    // go on reading 0.
    a->SetFloat("_Outline", 1.0f);
    EXPECT_FLOAT_EQ(a->GetFloat("_Outline"), 1.0f);
    EXPECT_FLOAT_EQ(b->GetFloat("_Outline"), 0.0f);
    EXPECT_FLOAT_EQ(a->sharedMaterial->GetFloat("_Outline"), 0.0f);

    engine::DrawList list;
    engine::WorldDrawBuilder::Build(h->scene().system<engine::RenderQueue>(),
                                    *engine::Camera::main(), list);
    ASSERT_EQ(list.commands.size(), 2u);
    // A has sorting order 0 and B has 1, so A's command comes first.
    EXPECT_FLOAT_EQ(list.commands[0].outline, 1.0f);
    // A did not override the size, so the 5 falls through from the shared material into the
    // command.
    EXPECT_FLOAT_EQ(list.commands[0].outlineSize, 5.0f);
    EXPECT_FLOAT_EQ(list.commands[1].outline, 0.0f);
}

// One component carries two bad fields, and both must appear in the same report, so loading cannot
// stop at the first error.
TEST(MaterialAsset, SceneFieldErrorsNameTheFileAndField) {
    rendertest::ContentDir c;
    auto h = c.harness();
    engine::LoadReport report;
    EXPECT_FALSE(h->LoadSceneText(R"({ "objects": [ { "name": "A", "components": [
        { "type": "SpriteRenderer", "sprite": "sprites/nothing", "maskInteraction": "Sometimes" } ] } ] })",
                                  &report));
    std::string text = report.text();
    EXPECT_NE(text.find("/objects/0/components/0/sprite: no resource at \"sprites/nothing\""),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("/objects/0/components/0/maskInteraction: unknown value \"Sometimes\""),
              std::string::npos)
        << text;
}
