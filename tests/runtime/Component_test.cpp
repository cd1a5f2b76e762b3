/*
 * Follows one class identity through registration, creation and removal: a second registration is
 * refused while the first stands, and creating an object after removal raises a fault.
 */
#include "runtime/Component.h"

#include <gtest/gtest.h>

#include "runtime/Collection.h"
#include "runtime/Fault.h"

namespace {

TEST(Component, CreatesRegisteredClassesByIdentity) {
  const std::string id = "11111111-2222-3333-4444-555555555555";
  ASSERT_TRUE(rt::RegisterClass(id, "Prueba", [] { return rt::Collection::create(); }));
  EXPECT_FALSE(rt::RegisterClass(id, "Prueba", [] { return rt::Collection::create(); }));
  // The identity is accepted in braces here although it was registered without them.
  auto object = rt::CreateObjectAs<rt::Collection>("{" + std::string("11111111-2222-3333-4444-555555555555") + "}");
  EXPECT_TRUE(object);
  EXPECT_TRUE(rt::IsClassRegistered("11111111-2222-3333-4444-555555555555"));
  EXPECT_TRUE(rt::UnregisterClass(id));
  try {
    rt::CreateObject(id);
    FAIL();
  } catch (const rt::Fault& f) {
    EXPECT_EQ(f.number(), rt::kCannotCreate);
  }
}

}  // namespace
