#include "webtrail/engine/html/stream_link_reader.h"

#include <chrono>
#include <deque>

#include "platform/text_case.h"
#include "webtrail/engine/html/byte_search.h"
#include "webtrail/engine/html/document_tags.h"
#include "webtrail/engine/html/style_references.h"
#include "webtrail/engine/html/tag_attributes.h"
#include "webtrail/engine/html/url_parts.h"

namespace velquin::webtrail {

namespace {

// The event loop runs about this often while a document is read, and at the
// latest after so many tags or blocks, so that a slow clock cannot starve it.
constexpr auto kYieldInterval = std::chrono::milliseconds(10);
constexpr unsigned kTagsPerClockCheck = 64;
constexpr unsigned kTagsPerYieldAtMost = 16384;
constexpr unsigned kBlocksPerYieldAtMost = 64;

}  // namespace

LinkPartViews LinkPartsOfValue(std::string_view value, std::string_view documentName,
                               std::string& decoded) {
  // Most values are paths, with no scheme, "#", "?" or character reference.
  const bool plainPath = !HasAnyOf(value, ':', '#', '?', '&');
  // A browser decodes the references first: "page&#46;html" is "page.html",
  // and "t.html&#35;sec" has the fragment "sec".
  if (!plainPath && value.find('&') != std::string_view::npos) {
    decoded = DecodeLinkValue(value);
    value = decoded;
  }
  const UrlPartViews parts = plainPath ? SplitPathInPlace(value) : SplitURLInPlace(value);
  LinkPartViews link{parts.protocol, parts.host, parts.location, parts.name, {}, false};
  if (plainPath) return link;
  // A reference into the same document names the document being read.
  if (!link.name.empty() && link.name.front() == '#') link.name = documentName;
  const size_t hash = link.name.find('#', 1);
  if (hash != std::string_view::npos) link.name = link.name.substr(0, hash);
  const size_t query = link.name.find('?', 1);
  if (query != std::string_view::npos) {
    link.query = link.name.substr(query);
    link.name = link.name.substr(0, query);
  }
  const size_t fragment = value.find('#');
  if (fragment != std::string_view::npos) link.fragment = value.substr(fragment + 1);
  return link;
}

struct StreamLinkReader::Impl {
  Impl(UserInteraction& ui, const bool& stopRequested) : ui(ui), stop(stopRequested) {}

  UserInteraction& ui;
  const bool& stop;
  DocumentTags tags;

  bool yieldDue = true;  // the first read of a document yields
  unsigned tagsSinceYield = 0;
  unsigned blocksSinceYield = 0;
  std::chrono::steady_clock::time_point lastYield = std::chrono::steady_clock::now();

  std::string value;           // a value that is no view of the tag, kept to reuse its storage
  std::string_view valueView;  // the link value of the last link, in the tag, value or decoded
  std::string decoded;         // the value with its character references decoded
  std::string_view raw;        // the last tag as written
  std::string documentPath;    // whose name a "#" reference takes
  std::string_view documentName;

  bool allReferences = false;
  // The further references of the last tag, still to be returned.
  std::deque<TagReference> pending;
  // How many of the last pending references are a cut tag's own.
  size_t pendingFromCutTag = 0;
  bool valueIsResource = false;
  bool inStyle = false;  // between a <style> tag and its end tag
  bool collectAnchors = false;
  DocumentAnchors anchors;  // of the document being read
  bool valueTooLong = false;
  std::string shortened;  // of a value that is too long

  void ResetPace() {
    pending.clear();
    pendingFromCutTag = 0;
    inStyle = false;
    yieldDue = true;
    tagsSinceYield = 0;
    blocksSinceYield = 0;
  }

  void YieldIfDue(bool checkClock) {
    if (!yieldDue &&
        !(checkClock && std::chrono::steady_clock::now() - lastYield >= kYieldInterval)) {
      return;
    }
    ui.yield();
    yieldDue = false;
    tagsSinceYield = 0;
    blocksSinceYield = 0;
    lastYield = std::chrono::steady_clock::now();
  }

  // Counts tags read; the clock is looked at every kTagsPerClockCheck tags.
  void CountTags(unsigned count) {
    const unsigned before = tagsSinceYield;
    tagsSinceYield += count;
    if (tagsSinceYield >= kTagsPerYieldAtMost) yieldDue = true;
    if (tagsSinceYield / kTagsPerClockCheck != before / kTagsPerClockCheck) YieldIfDue(true);
  }

  // The next complete tag for which keep(raw) holds as written into raw,
  // the others passed over and counted; false at the end of the document
  // or when a stop was requested.
  template <typename Keep>
  bool NextRawTag(const Keep& keep) {
    YieldIfDue(false);
    for (;;) {
      if (stop) return false;
      // Up to the next clock check, so that the checks come as for single tags.
      const unsigned most = kTagsPerClockCheck - tagsSinceYield % kTagsPerClockCheck;
      unsigned passed = 0;
      const DocumentTags::Step step = tags.NextKept(raw, keep, most, passed);
      if (passed > 0) CountTags(passed);
      switch (step) {
        case DocumentTags::Step::Tag: CountTags(1); return true;
        case DocumentTags::Step::Passed: break;
        case DocumentTags::Step::Block:
          if (++blocksSinceYield >= kBlocksPerYieldAtMost) yieldDue = true;
          YieldIfDue(true);
          break;
        case DocumentTags::Step::End: return false;
      }
    }
  }

  bool NextRawTag() {
    return NextRawTag([](std::string_view) { return true; });
  }

  void TakePending() {
    value = std::move(pending.front().value);
    valueView = value;
    valueIsResource = pending.front().resource;
    // The references of a tag cut short are not known to end where they seem to.
    const bool fromCutTag = pending.size() <= pendingFromCutTag;
    valueTooLong = value.size() > kLongestLink || fromCutTag;
    if (fromCutTag) --pendingFromCutTag;
    pending.pop_front();
  }

  // Whether the link value v of the tag in raw is longer than a reader
  // keeps: longer than kLongestLink, or running on past the part that was
  // kept of a tag cut short. A value not seen in place (cleaned of line
  // breaks, or normalised) is not known to end before the cut.
  bool TooLong(std::string_view v) const {
    if (v.size() > kLongestLink) return true;
    if (!tags.LastTagCut()) return false;
    const char* const rawEnd = raw.data() + raw.size();
    const bool inRaw = v.data() >= raw.data() && v.data() + v.size() <= rawEnd;
    return !inRaw || v.data() + v.size() == rawEnd;
  }

  // The next reference of a tag, its value in value, the tag in raw; false
  // at the end or on a stop. Without every reference read, a tag has one.
  bool NextLinkTag() {
    if (!pending.empty()) {
      if (stop) return false;
      TakePending();
      return true;
    }
    YieldIfDue(false);
    for (;;) {
      if (stop) return false;
      // Without every reference read, only a tag that may carry a link is looked at.
      bool read = false;
      if (collectAnchors) {
        // Every tag is looked at for anchors as it passes.
        read = NextRawTag([this](std::string_view tag) {
          // With its ">", as the anchors' own reading takes a tag.
          const std::string_view whole =
              tags.LastTagCut() ? tag : std::string_view(tag.data(), tag.size() + 1);
          if (MayNameAnchor(whole)) AddAnchorsOfTag(whole, anchors);
          return allReferences ? MayGiveReference(tag) : MayCarryLink(tag);
        });
      } else if (allReferences) {
        read = NextRawTag([this](std::string_view tag) { return MayGiveReference(tag); });
      } else {
        read = NextRawTag(MayCarryLink);
      }
      if (!read || stop) return false;
      if (allReferences) TakeResourceReferences();
      if (MayCarryLink(raw) && FindLinkValueInPlace(raw, RawTagType(raw), valueView, value)) {
        valueIsResource = false;
        valueTooLong = TooLong(valueView);
        return true;
      }
      if (!pending.empty()) {
        TakePending();
        return true;
      }
    }
  }

  // With every reference read, whether tag may give one: a link, a
  // resource, a url( in an attribute, or a <style> tag or a tag within one
  // (the text before it is read). The others are passed over unread, as
  // TakeResourceReferences would find nothing in them.
  bool MayGiveReference(std::string_view tag) const {
    if (inStyle || MayCarryLink(tag)) return true;
    const std::string_view name = TagNameAsWritten(tag);
    return IsStyleTagName(name) || MayHoldResourceReferences(name) || MayHoldStyleUrl(tag);
  }

  static bool IsStyleTagName(std::string_view name) {
    return EqualsIgnoringCase(name, "style") || EqualsIgnoringCase(name, "/style");
  }

  // With every reference read: the url(...) of a <style> element's text up
  // to this tag, then the tag's own further references.
  void TakeResourceReferences() {
    if (inStyle) {
      for (std::string& url : StyleReferences(tags.TextBefore())) {
        pending.push_back({CleanReference(url), true});
      }
    }
    const std::string_view name = TagNameAsWritten(raw);
    if (IsStyleTagName(name)) {
      inStyle = name.front() != '/';
      tags.KeepText(inStyle);
    }
    if (MayHoldResourceReferences(name) || MayHoldStyleUrl(raw)) {
      const size_t before = pending.size();
      for (TagReference& reference : ResourceReferences(raw)) {
        pending.push_back(std::move(reference));
      }
      pendingFromCutTag = tags.LastTagCut() ? pending.size() - before : 0;
    }
  }

  std::string_view DocumentName(const std::string& path) {
    if (path != documentPath) {
      documentPath = path;
      documentName = SplitURLInPlace(documentPath).name;
    }
    return documentName;
  }

  LinkPartViews SplitValue(const std::string& path) {
    if (valueTooLong) {
      shortened = ShortenedLink(valueView);
      LinkPartViews link;
      link.name = shortened;
      link.resource = valueIsResource;
      link.tooLong = true;
      return link;
    }
    // The document's name is needed only for a reference into it.
    const std::string_view name = HasAnyOf(valueView, '#', '&') ? DocumentName(path) : "";
    LinkPartViews link = LinkPartsOfValue(valueView, name, decoded);
    link.resource = valueIsResource;
    return link;
  }
};

StreamLinkReader::StreamLinkReader(UserInteraction& ui, const bool& stopRequested)
    : impl_(std::make_unique<Impl>(ui, stopRequested)) {}

StreamLinkReader::~StreamLinkReader() { Close(); }

int StreamLinkReader::Open(const std::string& path) {
  Close();
  impl_->anchors = DocumentAnchors{};
  return impl_->tags.Open(path);
}

void StreamLinkReader::SetCollectAnchors(bool on) { impl_->collectAnchors = on; }

DocumentAnchors StreamLinkReader::TakeAnchors() { return std::move(impl_->anchors); }

void StreamLinkReader::Close() {
  impl_->tags.Close();
  impl_->ResetPace();
}

bool StreamLinkReader::IsOpen() const { return impl_->tags.IsOpen(); }

const struct stat& StreamLinkReader::Info() const { return impl_->tags.Info(); }

int StreamLinkReader::ReadError() const { return impl_->tags.ReadError(); }

bool StreamLinkReader::GetNextTag(std::string& tag, TagType& type) {
  Impl& in = *impl_;
  if (!in.NextRawTag()) return false;
  tag = NormalizeTag(in.raw);
  tag.push_back('>');
  type = GetTagType(tag);
  return true;
}

bool StreamLinkReader::FindNextLinkParts(const std::string& documentPath, LinkPartViews& link) {
  Impl& in = *impl_;
  if (!in.NextLinkTag()) return false;
  link = in.SplitValue(documentPath);
  return true;
}

std::string StreamLinkReader::FindNextLink(const std::string& documentPath, FoundLink& link) {
  Impl& in = *impl_;
  if (!in.NextLinkTag()) return {};
  const LinkPartViews parts = in.SplitValue(documentPath);
  link.protocol.assign(parts.protocol);
  link.host.assign(parts.host);
  link.location.assign(parts.location);
  link.name.assign(parts.name);
  link.fragment.assign(parts.fragment);
  link.resource = parts.resource;
  link.tooLong = parts.tooLong;
  std::string tag = NormalizeTag(in.raw);
  tag.push_back('>');
  return tag;
}

void StreamLinkReader::SetAllReferences(bool on) { impl_->allReferences = on; }

void StreamLinkReader::SetMaxDocumentSize(int64_t bytes) { impl_->tags.SetMaxSize(bytes); }

}  // namespace velquin::webtrail
