#include "links.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsDigit(uint8_t b) { return b >= '0' && b <= '9'; }
bool IsLetter(uint8_t b) { return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z'); }
bool IsAlnum(uint8_t b) { return IsLetter(b) || IsDigit(b); }
uint8_t LowerCase(uint8_t b) { return b >= 'A' && b <= 'Z' ? static_cast<uint8_t>(b + 0x20) : b; }
bool IsHex(uint8_t b) { return IsDigit(b) || (LowerCase(b) >= 'a' && LowerCase(b) <= 'f'); }
bool IsHostChar(uint8_t b) { return IsAlnum(b) || b == '-' || b == '.'; }
bool IsMailNameChar(uint8_t b) { return IsAlnum(b) || b == '.' || b == '_' || b == '+' || b == '-'; }

// The printable ASCII a URL may hold (RFC 3986's unreserved and reserved
// characters) except '%', which only stands before two hex digits. Blanks,
// quotes, angle brackets, backslashes, '^', '`', '{', '|', '}' and every
// byte outside ASCII end a link: none of them can then break out of the one
// argument a browser or mail program is started with.
bool IsUrlChar(uint8_t b) { return b > 0x20 && b < 0x7F && std::strchr("\"<>\\^`{|}%", b) == nullptr; }

// A user and password longer than this are not looked for.
constexpr size_t kMaxUserInfo = 256;

class Text {
 public:
  explicit Text(const std::vector<uint8_t>& bytes) : t_(bytes) {}
  size_t Size() const { return t_.size(); }
  uint8_t At(size_t i) const { return i < t_.size() ? t_[i] : 0; }
  // Characters of a URL at `i`: 1, 3 for a percent escape, 0 for none.
  size_t UrlCharAt(size_t i) const {
    if (IsUrlChar(At(i))) return 1;
    return At(i) == '%' && IsHex(At(i + 1)) && IsHex(At(i + 2)) ? 3 : 0;
  }
  // `word` is in lower case.
  bool StartsWithNoCase(size_t i, const char* word) const {
    for (size_t k = 0; word[k] != 0; ++k) {
      if (LowerCase(At(i + k)) != static_cast<uint8_t>(word[k])) return false;
    }
    return true;
  }

 private:
  const std::vector<uint8_t>& t_;
};

// A host name: labels of letters, digits and hyphens, none empty and none
// beginning or ending with a hyphen; at least `minDots` dots.
bool IsHostName(const Text& t, size_t begin, size_t end, int minDots) {
  int dots = 0;
  size_t labelStart = begin;
  for (size_t i = begin; i <= end; ++i) {
    if (i < end && t.At(i) != '.') continue;
    if (i == labelStart || t.At(labelStart) == '-' || t.At(i - 1) == '-') return false;
    if (i < end) ++dots;
    labelStart = i + 1;
  }
  return dots >= minDots;
}

// Where a host name that starts at `begin` ends: hyphens and dots at its
// end belong to the sentence or the art around it.
size_t HostEnd(const Text& t, size_t begin) {
  size_t end = begin;
  while (IsHostChar(t.At(end))) ++end;
  while (end > begin && (t.At(end - 1) == '.' || t.At(end - 1) == '-')) --end;
  return end;
}

struct Found {
  size_t begin, end;
  std::string address;
};

// A web address at `i`, a word start: its end and the address it opens, or
// end 0 when none starts there.
Found WebAddressAt(const Text& t, size_t i) {
  static const char* const kSchemes[] = {"http://", "https://", "ftp://", "www."};
  const char* scheme = nullptr;
  for (const char* s : kSchemes) {
    if (t.StartsWithNoCase(i, s)) scheme = s;
  }
  if (scheme == nullptr) return {i, 0, {}};
  const bool www = scheme[0] == 'w';
  size_t hostBegin = www ? i : i + std::strlen(scheme);
  // User and password before an '@' ("ftp://user:pass@host") come along;
  // the host is what follows the last '@' before the path. The look for one
  // is bounded, so that text full of schemes is still read in linear time.
  if (!www) {
    const size_t limit = hostBegin + kMaxUserInfo;
    for (size_t k = hostBegin, n; k < limit && (n = t.UrlCharAt(k)) != 0 && !std::strchr("/?#", t.At(k));
         k += n) {
      if (t.At(k) == '@') hostBegin = k + 1;
    }
  }
  const size_t hostEnd = HostEnd(t, hostBegin);
  // "www." needs two more labels ("www.group.org"); a scheme takes any host.
  if (!IsHostName(t, hostBegin, hostEnd, www ? 2 : 0)) return {i, 0, {}};
  size_t end = hostEnd;
  if (t.At(end) == ':' && IsDigit(t.At(end + 1))) {
    for (++end; IsDigit(t.At(end));) ++end;
  }
  const size_t pathBegin = end;
  if (t.At(end) == '/' || t.At(end) == '?' || t.At(end) == '#') {
    for (size_t n; (n = t.UrlCharAt(end)) != 0;) end += n;
  }
  // Punctuation that ends a sentence is not part of the link, nor a closing
  // bracket that the link did not open: "(see http://a.org/x)" leaves the
  // ')' out, "http://en.wiki.org/Art_(music)" keeps it.
  ptrdiff_t parens = 0, squares = 0;  // opened minus closed
  for (size_t k = i; k < end; ++k) {
    parens += (t.At(k) == '(') - (t.At(k) == ')');
    squares += (t.At(k) == '[') - (t.At(k) == ']');
  }
  while (end > pathBegin) {
    const uint8_t last = t.At(end - 1);
    if (std::strchr(".,;:!?'*", last) != nullptr) {
      --end;
    } else if (last == ')' && parens < 0) {
      --end;
      ++parens;
    } else if (last == ']' && squares < 0) {
      --end;
      ++squares;
    } else {
      break;
    }
  }
  std::string address = www ? "http://" : "";
  for (const char* s = scheme; *s != 0; ++s) address += *s;
  for (size_t k = i + std::strlen(scheme); k < end; ++k) address += static_cast<char>(t.At(k));
  return {i, end, address};
}

// A mail address around the '@' at `at`, among the bytes not `taken`; end 0
// when there is none.
Found MailAddressAt(const Text& t, size_t at, const std::vector<char>& taken) {
  size_t begin = at;
  while (begin > 0 && IsMailNameChar(t.At(begin - 1)) && !taken[begin - 1]) --begin;
  while (begin < at && t.At(begin) == '.') ++begin;
  size_t end = at + 1;
  while (IsHostChar(t.At(end)) && !taken[end]) ++end;
  while (end > at + 1 && (t.At(end - 1) == '.' || t.At(end - 1) == '-')) --end;
  // "a@b@c.org" is no address.
  if (begin == at || t.At(at - 1) == '.' || (begin > 0 && t.At(begin - 1) == '@') || t.At(end) == '@') {
    return {at, 0, {}};
  }
  for (size_t k = begin; k + 1 < at; ++k) {
    if (t.At(k) == '.' && t.At(k + 1) == '.') return {at, 0, {}};
  }
  // The top-level domain: two letters or more.
  size_t tld = end;
  while (tld > at + 1 && t.At(tld - 1) != '.') --tld;
  if (end - tld < 2) return {at, 0, {}};
  for (size_t k = tld; k < end; ++k) {
    if (!IsLetter(t.At(k))) return {at, 0, {}};
  }
  if (!IsHostName(t, at + 1, end, 1)) return {at, 0, {}};
  std::string address = "mailto:";
  for (size_t k = begin; k < end; ++k) address += static_cast<char>(t.At(k));
  return {begin, end, address};
}

}  // namespace

std::vector<Link> FindLinks(const ShownRows& rows) {
  const JoinedText joined(rows, 0);
  const Text t(joined.Bytes());
  std::vector<Found> found;
  std::vector<char> taken(t.Size() + 1, 0);
  // Web addresses first: a mail-shaped part of one ("ftp://me@host.org")
  // belongs to it.
  for (size_t i = 0; i < t.Size();) {
    // A word start: "xwww.a.org" and "svn+http://" are not links.
    const uint8_t before = i > 0 ? t.At(i - 1) : 0;
    const bool wordStart = before == 0 || (!IsAlnum(before) && std::strchr(".-_@+", before) == nullptr);
    Found f = wordStart ? WebAddressAt(t, i) : Found{i, 0, {}};
    if (f.end == 0) {
      ++i;
      continue;
    }
    // An address too long to open is no link, and holds none.
    std::fill(taken.begin() + static_cast<ptrdiff_t>(f.begin), taken.begin() + static_cast<ptrdiff_t>(f.end),
              1);
    i = f.end;
    if (f.address.size() <= kMaxLinkLength) found.push_back(std::move(f));
  }
  for (size_t i = 0; i < t.Size(); ++i) {
    if (t.At(i) != '@' || taken[i]) continue;
    Found f = MailAddressAt(t, i, taken);
    if (f.end == 0 || f.address.size() > kMaxLinkLength) continue;
    std::fill(taken.begin() + static_cast<ptrdiff_t>(f.begin), taken.begin() + static_cast<ptrdiff_t>(f.end),
              1);
    i = f.end - 1;
    found.push_back(std::move(f));
  }
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.begin < b.begin; });
  std::vector<Link> links;
  links.reserve(found.size());
  for (Found& f : found) links.push_back({joined.RunsOf(f.begin, f.end), std::move(f.address)});
  return links;
}

const Link* LinkAtCell(const std::vector<Link>& links, int32_t column, int32_t row) {
  for (const Link& link : links) {
    for (const CellRun& run : link.cells) {
      if (run.row == row && column >= run.column && column - run.column < run.length) return &link;
    }
  }
  return nullptr;
}

bool IsOpenableAddress(const std::string& address) {
  size_t i = 0;
  for (const char* scheme : {"http://", "https://", "ftp://", "mailto:"}) {
    if (address.compare(0, std::strlen(scheme), scheme) == 0) i = std::strlen(scheme);
  }
  if (i == 0 || i == address.size() || address.size() > kMaxLinkLength) return false;
  const std::vector<uint8_t> bytes(address.begin(), address.end());
  const Text t(bytes);
  for (size_t n; i < t.Size(); i += n) {
    if ((n = t.UrlCharAt(i)) == 0) return false;
  }
  return true;
}
