#pragma once
// The links that carried a "#name", in node order, as the traversal tells
// them: each link's node and its fragment. Kept in blocks that are never
// moved, so that a site with a fragment in most of its links costs neither
// copies nor fresh pages twice as it grows.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace velquin::webtrail {

class LinkFragments {
 public:
  void Add(int32_t node, std::string_view fragment);
  size_t Size() const { return size_; }
  int32_t Node(size_t k) const { return At(k).node; }
  std::string_view Fragment(size_t k) const {
    const Link& link = At(k);
    return std::string_view(link.text, link.size);
  }

 private:
  static constexpr size_t kLinksPerBlock = 4096;
  static constexpr size_t kTextBlock = 64 * 1024;
  struct Link {
    int32_t node;
    uint32_t size;
    const char* text;  // in one of texts_
  };
  const Link& At(size_t k) const { return links_[k / kLinksPerBlock][k % kLinksPerBlock]; }

  std::vector<std::unique_ptr<Link[]>> links_;
  size_t size_ = 0;
  std::vector<std::unique_ptr<char[]>> texts_;
  char* textAt_ = nullptr;  // the free end of the last text block
  size_t textLeft_ = 0;     // bytes free there
};

}  // namespace velquin::webtrail
