/*
 * Swaps, shuffles, picks from and logs vectors, refusing bad arguments by exception. The work is
 * done in the forms taking a reference; the pointer forms throw ArgumentNullException on null and
 * then forward. Shuffle makes its exchanges through Swap, and LogList turns what its selector
 * returns into text through detail::Text.
 */
#pragma once
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace zemora {

// A refused argument; ParamName names it when the refusal is about one argument.
class ArgumentException : public std::invalid_argument {
 public:
  // The base is built before param_name_, so paramName is still whole when the message reads it
  // and is moved only afterwards. "List cannot be empty." with "list" becomes "List cannot be
  // empty. (Parameter 'list')".
  explicit ArgumentException(const std::string& message, std::string paramName = {})
      : std::invalid_argument(paramName.empty() ? message : message + " (Parameter '" + paramName + "')"),
        param_name_(std::move(paramName)) {}
  const std::string& ParamName() const { return param_name_; }

 private:
  std::string param_name_;
};

class ArgumentNullException : public ArgumentException {
 public:
  explicit ArgumentNullException(std::string paramName)
      : ArgumentException("Value cannot be null.", std::move(paramName)) {}
};

namespace ListExtensions {

template <class T>
void Swap(std::vector<T>& list, int first, int second) {
  int count = static_cast<int>(list.size());
  if (count < 2) throw ArgumentException("List count should be at least 2 for a swap.");
  if (first < 0 || first >= count) throw ArgumentException("FirstIndex cannot be negative or out of range.");
  if (second < 0 || second >= count) throw ArgumentException("SecondIndex cannot be negative or out of range.");
  if (first != second) std::swap(list[first], list[second]);
}

template <class T>
void Swap(std::vector<T>* list, int first, int second) {
  if (!list) throw ArgumentNullException("list");
  Swap(*list, first, second);
}

// Each step draws over the whole count, not over 0..i: the order this gives
// is what seeded runs and stored boards expect, though it is not uniform.
template <class T>
std::vector<T>& Shuffle(std::vector<T>& list) {
  int n = static_cast<int>(list.size());
  // Swap throws below two elements, so short lists return here unchanged.
  if (n < 2) return list;
  for (int i = n - 1; i >= 0; --i) {
    // The remainder keeps j within 0..i: with n = 4 and i = 2, draws of 0, 1, 2, 3 give 0, 1, 2,
    // 0. The pass at i = 0 swaps nothing but still makes its draw.
    int j = engine::Random::Range(0, n) % (i + 1);
    Swap(list, i, j);
  }
  return list;
}

template <class T>
std::vector<T>* Shuffle(std::vector<T>* list) {
  if (!list) throw ArgumentNullException("list");
  Shuffle(*list);
  return list;
}

// The reference points into the list, so it lasts only until that element is moved or removed.
template <class T>
const T& RandomItem(const std::vector<T>& list) {
  if (list.empty()) throw ArgumentException("List cannot be empty.", "list");
  return list[engine::Random::Range(0, static_cast<int>(list.size()))];
}

template <class T>
const T& RandomItem(const std::vector<T>* list) {
  if (!list) throw ArgumentNullException("list");
  return RandomItem(*list);
}

namespace detail {
template <class V>
std::string Text(const V& value) {
  if constexpr (std::is_convertible_v<const V&, std::string>) {
    return std::string(value);
  } else {
    std::ostringstream out;
    out << value;
    return out.str();
  }
}
}  // namespace detail

// One log line: the elements' texts joined with "-".
template <class T, class Selector>
void LogList(const std::vector<T>& list, Selector selector) {
  std::string line;
  for (const auto& item : list) line += detail::Text(selector(item)) + "-";
  // The items 1, 2, 3 build "1-2-3-" and lose the last dash; an empty list must skip pop_back,
  // which is undefined on an empty string, and logs an empty line.
  if (!line.empty()) line.pop_back();
  engine::Log::Info(line);
}

template <class T>
void LogList(const std::vector<T>& list) {
  LogList(list, [](const T& item) -> const T& { return item; });
}

template <class T, class Selector>
void LogList(const std::vector<T>* list, Selector selector) {
  if (!list) throw ArgumentNullException("list");
  LogList(*list, std::move(selector));
}

template <class T>
void LogList(const std::vector<T>* list) {
  if (!list) throw ArgumentNullException("list");
  LogList(*list);
}

}  // namespace ListExtensions
}  // namespace zemora
