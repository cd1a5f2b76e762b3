// Comparing the message boxes a conversion showed with the expected ones.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/MessageBox.h"
#include "tests/support/TestSupport.h"

namespace conversions_test {

// One expected box: title and text.
struct Box {
  std::string title;
  std::string text;
};

inline std::vector<std::pair<std::string, std::string>> shown(const quarnel::test::BoxRecorder& sink) {
  std::vector<std::pair<std::string, std::string>> result;
  for (const auto& box : sink.boxes()) {
    EXPECT_EQ(box.icon, rt::MsgIcon::Information) << box.title << ": " << box.text;
    result.emplace_back(box.title, box.text);
  }
  return result;
}

inline std::vector<std::pair<std::string, std::string>> expected(const std::vector<Box>& boxes) {
  std::vector<std::pair<std::string, std::string>> result;
  for (const auto& box : boxes) result.emplace_back(box.title, box.text);
  return result;
}

}  // namespace conversions_test
