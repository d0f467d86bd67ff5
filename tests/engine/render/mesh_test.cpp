// Built-in primitives and glTF meshes, in memory.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/render/gltf_mesh.hpp"
#include "engine/render/mesh_data.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using testing_support::readFile;

using engine::MeshData;
using engine::Primitive;
using engine::vec3;

// Every index in range, every normal of unit length, every triangle wound
// clockwise around its normals (seen from where they point).
void expectWellFormed(const MeshData& m) {
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
  for (auto& v : m.vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
  int inward = 0;
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    const auto &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &c = m.vertices[m.indices[i + 2]];
    vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(face) > 1e-7f && glm::dot(face, a.normal + b.normal + c.normal) < 0) ++inward;
  }
  EXPECT_EQ(inward, 0) << "triangles wound against their normals";
}

TEST(Primitives, HaveTheirSizesAndWellFormedSurfaces) {
  struct Case {
    Primitive kind;
    vec3 min, max;
  };
  const Case cases[] = {
      {Primitive::box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {Primitive::sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {Primitive::capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {Primitive::cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {Primitive::plane, {-5, 0, -5}, {5, 0, 5}},
      {Primitive::cone, {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    MeshData m = engine::makePrimitive(c.kind);
    expectWellFormed(m);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(m.boundsMin[k], c.min[k], 1e-3f);
      EXPECT_NEAR(m.boundsMax[k], c.max[k], 1e-3f);
    }
  }
}

TEST(GltfMesh, TheDemoGemLoadsWithOurAxes) {
  const std::string path = VONT_SOURCE_DIR "/content/demo/meshes/gem.gltf";
  std::string why;
  auto mesh = engine::loadGltfMesh(path, readFile(path), [](const std::string&) { return std::nullopt; }, why);
  ASSERT_TRUE(mesh) << why;
  expectWellFormed(*mesh);
  EXPECT_EQ(mesh->indices.size(), 48u);
  EXPECT_NEAR(mesh->boundsMax.y, 0.6f, 1e-4f);
  EXPECT_NEAR(mesh->boundsMin.y, -0.6f, 1e-4f);
}

// The models of tools/make-models: every one loads and is well formed, its palette
// coordinates stay inside the picture, and the vehicles stay within their colliders
// (the truck's box body and the plane's tail within the shapes the game has always drawn)
// so that no body pokes through walls it cannot touch.
TEST(GltfMesh, TheGameModelsAreWellFormedAndFitTheirVehicles) {
  struct Fit {
    vec3 min, max;
  };
  const std::map<std::string, Fit> fits = {
      {"police_car", {{-0.96f, 0.1f, -2.3f}, {0.96f, 1.5f, 2.3f}}},  // collider 1.8 x 1.25 x 4.4 from y 0.1
      {"sports_car", {{-1.0f, 0.1f, -2.3f}, {1.0f, 1.2f, 2.3f}}},
      {"jeep", {{-1.0f, 0.1f, -2.3f}, {1.0f, 1.6f, 2.3f}}},  // the sports car's collider; the roll bar above it
      {"truck", {{-1.25f, -0.1f, -3.6f}, {1.25f, 2.95f, 3.6f}}},
      {"motorbike", {{-0.4f, -0.1f, -1.05f}, {0.4f, 1.3f, 1.05f}}},
      {"plane", {{-5.1f, -1.0f, -4.1f}, {5.1f, 2.1f, 4.2f}}},
      {"wheel", {{-0.53f, -0.5f, -0.5f}, {0.53f, 0.5f, 0.5f}}},  // scaled to each wheel; hub caps stand out
  };
  int checked = 0;
  for (const char* folder : {"/content/models", "/content/main/models", "/content/orvex/models"}) {
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VONT_SOURCE_DIR) + folder)) {
      if (entry.path().extension() != ".glb") continue;
      const std::string name = entry.path().stem().string();
      SCOPED_TRACE(entry.path().string());
      std::string why;
      auto mesh = engine::loadGltfMesh(entry.path().string(), readFile(entry.path().string()),
                                       [](const std::string&) { return std::nullopt; }, why);
      ASSERT_TRUE(mesh) << why;
      expectWellFormed(*mesh);
      for (auto& v : mesh->vertices) {
        ASSERT_GT(v.uv.x, 0.0f);
        ASSERT_LT(v.uv.x, 1.0f);
        ASSERT_GT(v.uv.y, 0.0f);
        ASSERT_LT(v.uv.y, 1.0f);
      }
      if (auto fit = fits.find(name); fit != fits.end()) {
        for (int k = 0; k < 3; ++k) {
          EXPECT_GE(mesh->boundsMin[k], fit->second.min[k] - 1e-3f) << "axis " << k;
          EXPECT_LE(mesh->boundsMax[k], fit->second.max[k] + 1e-3f) << "axis " << k;
        }
      }
      ++checked;
    }
  }
  EXPECT_GE(checked, static_cast<int>(fits.size()));
}

TEST(GltfMesh, DamagedFilesSayWhy) {
  struct Case {
    const char* name;
    std::string text;
    const char* why;  // a fragment of the reason
  };
  const Case cases[] = {
      {"cut short", "{\"asset\": {\"version\": \"2.0\"}, \"meshes\": [", ""},
      {"no triangles", "{\"asset\": {\"version\": \"2.0\"}}", "no triangles"},
      {"missing buffer file",
       R"({"asset": {"version": "2.0"}, "buffers": [{"byteLength": 36, "uri": "gone.bin"}]})", "gone.bin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    auto mesh = engine::loadGltfMesh("meshes/x.gltf", c.text, [](const std::string&) { return std::nullopt; }, why);
    EXPECT_FALSE(mesh);
    EXPECT_FALSE(why.empty());
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
}

}  // namespace
