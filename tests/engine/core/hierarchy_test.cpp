#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

class Marker : public Component {
 public:
  int id = 0;
};

class HierarchyTest : public ::testing::Test {
 protected:
  GameObject* Make(const char* name, GameObject* parent = nullptr) {
    auto* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    return go;
  }
  Engine engine_;
};

TEST_F(HierarchyTest, WorldPlacementComposesThroughParents) {
  auto* parent = Make("P");
  parent->transform()->set_localPosition({10, 0, 0});
  parent->transform()->set_localScale({2, 2, 1});
  parent->transform()->set_localEulerAngles({0, 0, 90});
  auto* child = Make("C", parent);
  child->transform()->set_localPosition({1, 0, 0});
  Vector3 p = child->transform()->position();
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-4);
  EXPECT_NEAR(child->transform()->eulerAngles().z, 90, 1e-4);
}

TEST_F(HierarchyTest, SetParentKeepsWorldOrLocalPlacement) {
  auto* parent = Make("P");
  parent->transform()->set_localPosition({5, 5, 0});
  auto* a = Make("A");
  a->transform()->set_localPosition({1, 1, 0});
  auto* b = Make("B");
  b->transform()->set_localPosition({1, 1, 0});

  a->transform()->SetParent(parent->transform(), true);
  EXPECT_EQ(a->transform()->position(), (Vector3{1, 1, 0}));
  EXPECT_EQ(a->transform()->localPosition(), (Vector3{-4, -4, 0}));

  b->transform()->SetParent(parent->transform(), false);
  EXPECT_EQ(b->transform()->localPosition(), (Vector3{1, 1, 0}));
  EXPECT_EQ(b->transform()->position(), (Vector3{6, 6, 0}));
}

TEST_F(HierarchyTest, SiblingOrderAndPathLookup) {
  auto* root = Make("Root");
  auto* a = Make("A", root);
  auto* b = Make("B", root);
  Make("Deep", b);
  a->transform()->SetAsLastSibling();
  EXPECT_EQ(root->transform()->GetChild(0), b->transform());
  EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
  ASSERT_NE(root->transform()->Find("B/Deep"), nullptr);
  EXPECT_EQ(root->transform()->Find("B/Missing"), nullptr);
  EXPECT_EQ(GameObject::Find("Root/B/Deep")->name(), "Deep");
}

TEST_F(HierarchyTest, FindSkipsInactiveObjects) {
  auto* root = Make("Root");
  auto* hidden = Make("Hidden", root);
  hidden->AddComponent<Marker>();
  EXPECT_EQ(GameObject::Find("Hidden"), hidden);
  root->SetActive(false);
  EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
  EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
  EXPECT_NE(FindObjectOfType<Marker>(true), nullptr);
}

TEST_F(HierarchyTest, ComponentsInChildrenComeInHierarchyOrder) {
  auto* root = Make("Root");
  auto* a = Make("A", root);
  auto* a1 = Make("A1", a);
  auto* b = Make("B", root);
  int id = 0;
  for (auto* go : {root, a, a1, b}) go->AddComponent<Marker>()->id = ++id;
  std::vector<int> ids;
  for (auto* m : root->GetComponentsInChildren<Marker>()) ids.push_back(m->id);
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(a1->GetComponentInParent<Marker>()->id, 3);
  EXPECT_EQ(FindObjectOfType<Marker>()->id, 1);
}

TEST_F(HierarchyTest, ReparentingUnderAnAncestorIsRefused) {
  auto* root = Make("Root");
  auto* child = Make("Child", root);
  root->transform()->SetParent(child->transform());
  EXPECT_EQ(root->transform()->parent(), nullptr);
}

}  // namespace
