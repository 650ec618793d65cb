/*
 * Tests the path from template JSON to live scene objects, with a Probe component that records
 * what it sees when it awakes. The fixture registers Probe and fills an in-memory asset source
 * before each test, then removes the registration afterwards. Templates are parsed against that
 * source and instantiated, and the resulting objects, values and logged errors are compared with
 * the JSON. The cases cover a full tree, faulty parts, refused input, delayed awakening and
 * templates used as property values.
 */
#include "engine/assets/ObjectTemplate.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/assets/testing/AssetFixtures.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

using namespace Engine;

namespace {

// A component of a higher layer, as it would register itself.
struct Probe : Component {
    float speed = 0;
    std::string label;
    Color tint;
    GameObject* target = nullptr;
    std::vector<float> weights;
    Texture2D* picture = nullptr;
    const ObjectTemplate* part = nullptr;
    // What its first hook saw: the values are set before any hook runs.
    float speedAtAwake = -1;
    // Compared with `target` after instantiation, this shows that the reference was already
    // resolved when Awake ran, not filled in later.
    GameObject* targetAtAwake = nullptr;
    // Tells an instance that has not awoken (0) from one that awoke exactly once (1).
    int awakeCount = 0;

protected:
    // Copies the values instead of checking them, so that a test can compare the state at this
    // moment with the final state.
    void Awake() override {
        speedAtAwake = speed;
        targetAtAwake = target;
        ++awakeCount;
    }
};

// Assets by name and type, as a folder or bundle would give them.
struct MapSource : AssetSource {
    // The key includes the type, so asking for an existing name with another type finds nothing.
    std::map<std::pair<std::string, AssetType>, std::shared_ptr<Object>> assets;
    int asked = 0;
    // Answers null for an unknown key, which leads to the "no mesh ..." and "no texture ..."
    // messages the tests count.
    std::shared_ptr<Object> LoadAsset(std::string_view name, AssetType type) override {
        ++asked;
        auto it = assets.find({std::string(name), type});
        return it == assets.end() ? nullptr : it->second;
    }
    std::string Describe() const override { return "the test's assets"; }
};

class ObjectTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::Reset();
        // Has to happen before a template is read, because component types and their properties
        // are looked up while loading. The order of the Field calls is also the order in which
        // values are applied to an instance.
        ComponentRegistry::Register<Probe>("Probe")
            .Field("speed", &Probe::speed)
            .Field("label", &Probe::label)
            .Field("tint", &Probe::tint)
            .Field("target", &Probe::target)
            .Field("weights", &Probe::weights)
            .Field("picture", &Probe::picture)
            .Field("part", &Probe::part);
        auto shared = std::make_shared<Material>("Unlit/Color");
        shared->SetColor(Color(0, 0, 1, 1));
        source.assets[{"Materials/Shared", AssetType::Material}] = shared;
        source.assets[{"Textures/Face", AssetType::Texture}] = std::make_shared<Texture2D>(4, 2);
    }
    void TearDown() override {
        FrameLoop::Reset();
        // The registry is not part of the fixture, so the type would outlast the test; the next
        // SetUp registers the same name again.
        ComponentRegistry::Unregister("Probe");
    }

    // EXPECT_NE does not stop the test, so this can still return null, and callers that go on to
    // use the template check it with ASSERT_NE.
    std::shared_ptr<ObjectTemplate> Read(const std::string& json, const std::string& name = "Prefabs/Body") {
        std::string error;
        auto t = ObjectTemplate::Parse(json, name, source, error);
        EXPECT_NE(t, nullptr) << error;
        return t;
    }

    // The source keeps ownership; tests use the pointer to check that a renderer got this very
    // material and not a copy.
    Material* Shared() {
        return dynamic_cast<Material*>(source.assets[std::pair("Materials/Shared", AssetType::Material)].get());
    }

    MapSource source;
    Testing::ErrorLines errors;
};

// The Probe on the root targets "Arm/Hand", an object created only after the Probe itself, so the
// reference works only if values are applied once the whole tree exists. The layers are given once
// as a number and once as a name, and the materials once as an asset name and once inline.
constexpr const char* Body = R"({
  "name": "Body", "layer": 5, "position": [1, 2, 3], "eulerAngles": [0, 90, 0], "scale": [2, 2, 2],
  "components": [
    {"component": "MeshFilter", "mesh": "builtin:Sphere"},
    {"component": "MeshRenderer", "materials": ["Materials/Shared", {"shader": "Unlit/Color", "properties": {"_Color": "#FF0000"}}]},
    {"component": "Probe", "target": "Arm/Hand", "speed": 2.5, "label": "main", "weights": [1, 2], "tint": [0, 1, 0],
     "picture": "Textures/Face"}
  ],
  "children": [
    {"name": "Arm", "position": [0, 1, 0], "children": [
      {"name": "Hand", "active": false, "components": [{"component": "Light", "type": "Point", "intensity": 3}]}
    ]},
    {"name": "Halo", "layer": "UI", "components": [{"component": "Probe", "enabled": false}]}
  ]
})";

}  // namespace

TEST_F(ObjectTemplateTest, InstantiatesWithItsChildrenTransformsLayersAndComponents) {
    auto t = Read(Body);
    ASSERT_NE(t, nullptr);
    auto& parent = GameObject::Create("Sky");
    // Moves the parent away from the origin so that local and world placement differ: its x of 10
    // plus the template's local 1 gives the world x of 11 expected below.
    parent.transform().SetPosition(Vector3(10, 0, 0));
    GameObject* root = t->Instantiate(&parent);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "Body");
    EXPECT_EQ(root->parent(), &parent);
    EXPECT_EQ(root->layer(), 5);
    EXPECT_TRUE(root->activeInHierarchy());
    // Placed locally under the parent.
    EXPECT_NEAR(root->transform().position().x, 11, 1e-5);
    EXPECT_NEAR(root->transform().localEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(root->transform().localScale(), Vector3(2, 2, 2));

    auto* filter = root->GetComponent<MeshFilter>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(filter->sharedMesh(), nullptr);
    EXPECT_EQ(filter->sharedMesh()->name, "Sphere");
    auto* renderer = root->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_EQ(renderer->sharedMaterials().size(), 2u);
    EXPECT_EQ(renderer->sharedMaterials()[0], Shared());
    EXPECT_EQ(renderer->sharedMaterials()[1]->color(), Color(1, 0, 0, 1));  // inline, held by the template

    auto* probe = root->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->speed, 2.5f);
    EXPECT_EQ(probe->label, "main");
    // The JSON gives three numbers, [0, 1, 0], and the alpha comes out as 1.
    EXPECT_EQ(probe->tint, Color(0, 1, 0, 1));
    EXPECT_EQ(probe->weights, (std::vector<float>{1, 2}));
    EXPECT_EQ(probe->picture, source.assets[std::pair("Textures/Face", AssetType::Texture)].get());
    EXPECT_EQ(probe->awakeCount, 1);
    // The field starts at -1 and `speed` at 0, so 2.5 here can only mean that the value was set
    // before Awake ran.
    EXPECT_EQ(probe->speedAtAwake, 2.5f);

    ASSERT_EQ(root->children().size(), 2u);
    GameObject* arm = root->children()[0];
    EXPECT_EQ(arm->name(), "Arm");
    EXPECT_EQ(arm->transform().localPosition(), Vector3(0, 1, 0));
    ASSERT_EQ(arm->children().size(), 1u);
    GameObject* hand = arm->children()[0];
    // The flag is the child's own setting and survives the activation of the root, which also
    // leaves the inactive object available as a target.
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_EQ(probe->target, hand);
    EXPECT_EQ(probe->targetAtAwake, hand);  // paths resolve against the whole new tree first
    auto* light = hand->GetComponent<Light>();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->type, LightType::Point);
    EXPECT_EQ(light->intensity, 3);

    GameObject* halo = root->children()[1];
    EXPECT_EQ(halo->layer(), 5);  // "UI"
    auto* disabled = halo->GetComponent<Probe>();
    ASSERT_NE(disabled, nullptr);
    // Switched off by "enabled" on the component, while its object stays active.
    EXPECT_FALSE(disabled->enabled());

    // Each instance is a tree of its own; the template's assets are shared.
    GameObject* second = t->Instantiate();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->parent(), nullptr);
    // The path is resolved again for each instance, so the second Probe must not point into the
    // first tree.
    EXPECT_NE(second->GetComponent<Probe>()->target, hand);
    // The inline material was made once, when the template was read, so both instances hold the
    // same pointer.
    EXPECT_EQ(second->GetComponent<MeshRenderer>()->sharedMaterials()[1], renderer->sharedMaterials()[1]);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}

// Mixes faults at different levels: an unknown field, component type and property, missing assets,
// values of the wrong shape and an unknown enum name. Each is expected in the log once, and
// whatever was readable beside it must still reach the instance.
TEST_F(ObjectTemplateTest, WhatCannotBeMadeIsLoggedOnceAndLeftOut) {
    auto t = Read(R"({
      "name": "Broken", "colour": 3,
      "components": [
        {"component": "Thruster", "power": 4},
        {"component": "MeshFilter", "mesh": "Meshes/Missing"},
        {"component": "MeshRenderer", "materials": ["Materials/Missing", "Materials/Shared"]},
        {"component": "Probe", "speed": "fast", "label": "kept", "velocity": 3, "picture": "Textures/Missing"},
        {"component": "Light", "type": "Laser", "intensity": 2}
      ],
      "children": [{"name": "Child", "position": [1, 2]}]
    })");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(errors.Count("unknown field \"colour\""), 1);
    EXPECT_EQ(errors.Count("unknown component type Thruster"), 1);
    EXPECT_EQ(errors.Count("no mesh Meshes/Missing"), 1);
    EXPECT_EQ(errors.Count("no material Materials/Missing"), 1);
    EXPECT_EQ(errors.Count("speed: a number is expected"), 1);
    EXPECT_EQ(errors.Count("no property velocity"), 1);
    EXPECT_EQ(errors.Count("no texture Textures/Missing"), 1);
    EXPECT_EQ(errors.Count("\"Laser\" is not one of"), 1);
    EXPECT_EQ(errors.Count("position: an array of 3 numbers"), 1);
    // Taken after loading and before the first Instantiate, so that a later increase would show
    // that building an instance reports the faults again.
    const size_t logged = errors.lines.size();

    GameObject* root = t->Instantiate();
    GameObject* again = t->Instantiate();
    ASSERT_NE(root, nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(errors.lines.size(), logged);  // said when it loaded, not at every instance
    // Five components are listed, and only Thruster is dropped; those with a bad value are still
    // added.
    EXPECT_EQ(root->Components().size(), 4u);  // all but the unknown type
    ASSERT_NE(root->GetComponent<MeshFilter>(), nullptr);
    EXPECT_EQ(root->GetComponent<MeshFilter>()->sharedMesh(), nullptr);
    // A missing entry of a list leaves its place empty: the others stay with their submeshes.
    EXPECT_EQ(root->GetComponent<MeshRenderer>()->sharedMaterials(),
              (std::vector<Material*>{nullptr, Shared()}));
    EXPECT_EQ(root->GetComponent<Probe>()->label, "kept");
    // "fast" is not a number, so nothing is applied and the member keeps its initial 0.
    EXPECT_EQ(root->GetComponent<Probe>()->speed, 0);
    // The rejected "Laser" leaves the light's default type in place, while the intensity from the
    // same component is applied.
    EXPECT_EQ(root->GetComponent<Light>()->type, LightType::Directional);
    EXPECT_EQ(root->GetComponent<Light>()->intensity, 2);
    // Two numbers are not a position, so the child is still made but stays at the default local
    // origin.
    EXPECT_EQ(root->children()[0]->transform().localPosition(), Vector3(0, 0, 0));
}

TEST_F(ObjectTemplateTest, OnlyAFileThatIsNoTemplateIsRefused) {
    struct Case {
        const char* text;
        const char* reason;
    } cases[] = {{"not json", "not JSON"}, {"[1, 2]", "a template file holds an object"}, {"\"Body\"", "a template file holds an object"}};
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(ObjectTemplate::Parse(c.text, "Prefabs/X", source, error), nullptr) << c.text;
        EXPECT_EQ(error, c.reason);
    }
    // The root takes the template's own name when it gives none.
    auto t = Read("{}", "Prefabs/Solar/Surface/AtlasSurface");
    ASSERT_NE(t, nullptr);
    // An empty object is a valid template with defaults throughout, and its name is the part after
    // the last slash.
    EXPECT_EQ(t->Instantiate()->name(), "AtlasSurface");
}

TEST_F(ObjectTemplateTest, ComponentsAreNotAwakeUntilTheRootIsActivated) {
    auto t = Read(R"({"active": false, "components": [{"component": "Probe", "speed": 1}]})");
    // No parent is given, so the root is a new scene root, and only its own "active": false keeps
    // the Probe from awakening.
    GameObject* root = t->Instantiate();
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(root->GetComponent<Probe>()->awakeCount, 0);
    // Stands for a caller that activates the instance later: the awakening held back until now
    // happens once.
    root->SetActive(true);
    EXPECT_EQ(root->GetComponent<Probe>()->awakeCount, 1);
}

TEST_F(ObjectTemplateTest, ATemplateValueIsNamedOrInlineAndMadeByItsComponent) {
    // Has to be in the source before the next template is read, because named assets are looked up
    // while loading.
    source.assets[{"Prefabs/Spark", AssetType::Template}] = Read(R"({"name": "Spark", "layer": 3})", "Prefabs/Spark");
    auto t = Read(R"({"components": [{"component": "Probe", "part": "Prefabs/Spark"}],
                      "children": [{"name": "Inline", "components": [{"component": "Probe",
                        "part": {"name": "Flame", "components": [{"component": "MeshFilter", "mesh": "builtin:Quad"}]}}]}]})");
    ASSERT_NE(t, nullptr);
    // A missing nested template does not make the outer one fail: it loads, logs one error and
    // leaves the property unset, as the last check shows.
    auto tMissing = Read(R"({"components": [{"component": "Probe", "part": "Prefabs/Missing"}]})");
    EXPECT_EQ(errors.Count("no template Prefabs/Missing"), 1);
    GameObject* root = t->Instantiate();
    ASSERT_NE(root, nullptr);
    const ObjectTemplate* named = root->GetComponent<Probe>()->part;
    ASSERT_NE(named, nullptr);
    // Setting the property only hands over a template. Its objects appear when someone calls
    // Instantiate on it, here under the first instance's root.
    GameObject* spark = named->Instantiate(root);
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->name(), "Spark");
    EXPECT_EQ(spark->layer(), 3);
    // The inline template has no entry in the source, so this pointer relies on `t` still being
    // alive.
    const ObjectTemplate* inner = root->children()[0]->GetComponent<Probe>()->part;
    ASSERT_NE(inner, nullptr);
    GameObject* flame = inner->Instantiate(root);
    ASSERT_NE(flame, nullptr);
    EXPECT_EQ(flame->name(), "Flame");
    ASSERT_NE(flame->GetComponent<MeshFilter>(), nullptr);
    EXPECT_NE(flame->GetComponent<MeshFilter>()->sharedMesh(), nullptr);
    EXPECT_EQ(tMissing->Instantiate()->GetComponent<Probe>()->part, nullptr);
}
