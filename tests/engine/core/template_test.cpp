/*
 * Covers the path from JSON text to live objects: Template::Parse turns text into a shared
 * template, and Instantiate builds a GameObject tree from it. A small registered component reads
 * its members during the build and records in Awake what it could already see, so the tests can
 * check the order of reference resolving, parenting and waking. The remaining tests feed unknown
 * types, wrongly typed members and broken text, and read the captured log for the error.
 */
#include "engine/core/Template.h"

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// A component of the system's own kind: named in templates, with references.
class ZEMORA_TestView : public Component {
 public:
  // The same spelling appears in the "type" entry of the JSON and in the registration in SetUp,
  // which is how a template entry leads to this class.
  const char* TypeName() const override { return "ZEMORA_TestView"; }
  void Deserialize(const nlohmann::json& f, TemplateContext& ctx) override {
    title = f.value("title", std::string());
    // A path is relative to the object that carries the component: "Panel/Button_Close" is found
    // below the new instance, whatever that instance is parented to.
    ctx.Read(f, "closeButton", close_button);
    if (f.contains("icon")) icon = ctx.ResolveObject(f["icon"]);
  }
  void Awake() override {
    // References are resolved before anything wakes.
    awake_saw_button = close_button != nullptr;
    // Stored during Awake and not read later, because only this shows that the parent was already
    // set when the component woke.
    awake_parent = transform()->parent();
  }
  std::string title;
  Transform* close_button = nullptr;
  GameObject* icon = nullptr;
  bool awake_saw_button = false;
  Transform* awake_parent = nullptr;
};

// Button_Close and Icon come later in the text than the component that names them, so the
// references point forward. Icon is inactive, which shows that a reference also reaches inactive
// objects.
const char* kViewTemplate = R"({
  "name": "TestView",
  "tag": "UIRoot",
  "transform": {"position": [1, 2, 0]},
  "components": [
    {"type": "ZEMORA_TestView", "title": "Hello", "closeButton": "Panel/Button_Close", "icon": {"ref": "Panel/Icon"}}
  ],
  "children": [
    {"name": "Panel", "children": [
      {"name": "Button_Close"},
      {"name": "Icon", "active": false}
    ]}
  ]
})";

class TemplateTest : public ::testing::Test {
 protected:
  // Runs after engine_ is constructed and before each test body, so the types are registered by
  // the time Instantiate looks them up.
  void SetUp() override {
    RegisterCoreTypes();
    ComponentRegistry::Register<ZEMORA_TestView>("ZEMORA_TestView");
  }
  Engine engine_;
};

TEST_F(TemplateTest, InstantiatesUnderAParentWithReferencesResolved) {
  auto t = Template::Parse("TestView", kViewTemplate);
  ASSERT_TRUE(t);
  auto* parent = GameObject::Create("Root");
  parent->transform()->set_localPosition({100, 0, 0});

  GameObject* go = Instantiate(*t, parent->transform());
  auto* view = go->GetComponent<ZEMORA_TestView>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->title, "Hello");
  EXPECT_EQ(go->tag(), "UIRoot");
  EXPECT_EQ(view->close_button, go->transform()->Find("Panel/Button_Close"));
  EXPECT_EQ(view->icon, go->transform()->Find("Panel/Icon")->gameObject());
  EXPECT_FALSE(view->icon->activeSelf());
  EXPECT_TRUE(view->awake_saw_button);
  EXPECT_EQ(view->awake_parent, parent->transform());
  // Local placement is kept under the parent.
  EXPECT_EQ(go->transform()->position(), (Vector3{101, 2, 0}));
}

TEST_F(TemplateTest, EachInstanceIsIndependent) {
  auto t = Template::Parse("TestView", kViewTemplate);
  GameObject* a = Instantiate(*t);
  GameObject* b = Instantiate(*t);
  // Both come from one parsed template, so equal pointers would mean that the second instance
  // refers into the first one's tree.
  EXPECT_NE(a->GetComponent<ZEMORA_TestView>()->close_button, b->GetComponent<ZEMORA_TestView>()->close_button);
}

TEST_F(TemplateTest, UnknownComponentTypeIsLoggedAndSkipped) {
  LogCapture log;
  auto t = Template::Parse("Bad", R"({"name":"Bad","components":[{"type":"NoSuchThing"}]})");
  GameObject* go = Instantiate(*t);
  ASSERT_NE(go, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchThing"));
  // The template's only entry was dropped, so the one component counted is one the object has
  // without the template.
  EXPECT_EQ(go->components().size(), 1u);
}

// Each bad member falls back alone: name 7 gives "GameObject", active "yes" gives true, and
// enabled "no" leaves the view enabled. The entries 9 and {"type":9} do not stop the valid view
// after them from being built.
TEST_F(TemplateTest, MembersOfTheWrongTypeBuildWithDefaults) {
  LogCapture log;
  auto t = Template::Parse(
      "Odd", R"({"name":7,"active":"yes","components":[9,{"type":9},{"type":"ZEMORA_TestView","enabled":"no"}],
                 "children":[3,{"name":["x"]}]})");
  ASSERT_NE(t, nullptr);
  GameObject* go = Instantiate(*t);
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->name(), "GameObject");
  EXPECT_TRUE(go->activeSelf());
  ASSERT_NE(go->GetComponent<ZEMORA_TestView>(), nullptr);
  EXPECT_TRUE(go->GetComponent<ZEMORA_TestView>()->enabled());
  // Bad children are still built with defaults, so both the bare 3 and the object with an array as
  // its name count.
  EXPECT_EQ(go->transform()->childCount(), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "wrong type"));
}

TEST_F(TemplateTest, MalformedTextIsRejected) {
  LogCapture log;
  EXPECT_EQ(Template::Parse("Broken", "{not json"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken"));
}

TEST_F(TemplateTest, ColorsReadFromArraysAndHex) {
  EXPECT_EQ(ReadColor(nlohmann::json::parse(R"([1, 0, 0])")), (Color{1, 0, 0, 1}));
  Color c = ReadColor(nlohmann::json("#FF000080"));
  EXPECT_FLOAT_EQ(c.r, 1.0f);
  // The last hex pair is alpha: 80 is 128, so alpha is 128 / 255, about 0.502. A three-number
  // array gets alpha 1 instead, and unreadable hex returns the second argument.
  EXPECT_NEAR(c.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(ReadColor(nlohmann::json("#XYZ"), Color::black()), Color::black());
}

}  // namespace
