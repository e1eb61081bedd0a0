/*
 * Checks mesh renderers and generated textures built from JSON: a copied object can change its
 * skin without touching the one it was copied from, a texture description gives the same pixels
 * each time, and bad fields are refused with a message that names them. No test here draws
 * anything; they read materials, pixels and error texts directly.
 */
#include "fixtures/EngineFixture.h"
#include "platform/graphics/MeshRenderer.h"

namespace wc::test {

using GraphicsTest = EngineOnDataTest;

TEST_F(GraphicsTest, ASkinChangeTouchesOnlyItsOwnObject) {
    ObjectSet out;
    std::string error;
    ASSERT_TRUE(build_objects(nlohmann::json::parse(R"j({"objects": [{"name": "cat", "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "animal", "material": {"color": [1, 1, 1],
            "main_texture": {"name": "tabby", "pattern": "stripes", "base": [0.8, 0.5, 0.2], "accent": [0.3, 0.1, 0]}}}}]}]})j"),
                              "cat.json", e().content, out, error))
        << error;
    e().world.adopt(std::move(out));
    // The copy is made before the skin change, so a texture shared between the two would show up
    // as "black" on the cat as well.
    GameObject* cat = e().world.find("/cat");
    GameObject* twin = e().world.instantiate(*cat);
    Texture black("black", Texture::Pattern::Plain, {0.05f, 0.05f, 0.05f, 1}, {});
    twin->get_component<MeshRenderer>()->set_main_texture(black);
    EXPECT_EQ(cat->get_component<MeshRenderer>()->material.main_texture.name(), "tabby");
    EXPECT_EQ(twin->get_component<MeshRenderer>()->material.main_texture.name(), "black");
    EXPECT_EQ(cat->get_component<MeshRenderer>()->mesh, Primitive::Animal);
}

TEST_F(GraphicsTest, PatternedTexturesUseBothColoursAndRepeat) {
    Texture a, b;
    std::string error;
    auto desc = nlohmann::json::parse(R"j({"name": "leopard", "pattern": "spots", "base": [1, 0.8, 0.3],
        "accent": [0.1, 0.05, 0], "scale": 5, "size": 32})j");
    ASSERT_TRUE(Texture::from_json(desc, a, error)) << error;
    ASSERT_TRUE(Texture::from_json(desc, b, error));
    // Four values a pixel. This must hold before the loop below reads pixels by position.
    ASSERT_EQ(a.pixels().size(), size_t(32 * 32 * 4));
    EXPECT_EQ(a.pixels(), b.pixels());
    int spots = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) spots += a.pixel(x, y).r < 0.2f;  // the dark accent
    // The base has red 1 and the accent 0.1, so red below 0.2 counts accent pixels. The bounds ask
    // for more than 10 and fewer than 512 of the 1024: spots on a ground, not one flat colour.
    EXPECT_GT(spots, 10);
    EXPECT_LT(spots, 32 * 32 / 2);
}

TEST_F(GraphicsTest, ABadTextureOrMeshSaysWhatIsWrong) {
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"j({"mesh": "teapot"})j", "fields/mesh: expected one of box"},
        {R"j({"material": {"main_texture": {"name": "x", "pattern": "plaid"}}})j", "\"pattern\": expected one of plain"},
        {R"j({"material": {"main_texture": {"name": "x", "size": 4096}}})j", "\"size\": expected an integer 1..1024"},
        {R"j({"material": {"color": "red"}})j", "\"color\": expected a colour"},
    };
    // Each case puts its fields into a fresh copy of a plain document, so the fields are all that
    // differs. The message need only occur somewhere in the error, which leaves the rest of a list
    // such as the mesh names free to change.
    for (auto c : cases) {
        auto doc = nlohmann::json::parse(R"j({"objects": [{"name": "a", "components": [{"type": "MeshRenderer"}]}]})j");
        doc["objects"][0]["components"][0]["fields"] = nlohmann::json::parse(c.json);
        ObjectSet out;
        std::string error;
        EXPECT_FALSE(build_objects(doc, "a.json", e().content, out, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace wc::test
