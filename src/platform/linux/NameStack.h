#pragma once

#include <string>
#include <vector>

namespace emberpot {

// File names kept back-to-back in one buffer: a walk's pending names cost their bytes, not an
// allocation each.
class NameStack {
 public:
  void push(const char* name) {
    m_starts.push_back(m_bytes.size());
    m_bytes.append(name);
    m_bytes.push_back('\0');
  }
  bool empty() const { return m_starts.empty(); }
  size_t size() const { return m_starts.size(); }
  const char* back() const { return m_bytes.c_str() + m_starts.back(); }
  void pop() {
    m_bytes.resize(m_starts.back());
    m_starts.pop_back();
  }
  // The newest name, taken off.
  std::string take() {
    std::string name(back());
    pop();
    return name;
  }
  void clear() {
    m_bytes.clear();
    m_starts.clear();
  }

 private:
  std::string m_bytes;
  std::vector<size_t> m_starts;
};

}  // namespace emberpot
