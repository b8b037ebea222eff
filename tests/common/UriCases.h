#pragma once

// URIs as the sources of files hand them over (a clipboard list, a drop, a D-Bus Open call), and
// what each must come to: exactly the bytes it encodes, or a refusal that says why.
#include <QByteArray>
#include <QList>
#include <optional>
#include <ostream>

#include "common/FileUrl.h"

namespace emberpot::test {

struct UriCase {
  const char* label;
  QByteArray uri;
  std::optional<QByteArray> path;  // the exact path; nullopt: refused
  FileUrl::UriRefusal::Kind kind = FileUrl::UriRefusal::Kind::unusable;  // when refused
  const char* reason = "";                                               // part of the refusal
  // Whether the URI is valid UTF-8, as every D-Bus string is.
  bool text() const { return QString::fromUtf8(uri).toUtf8() == uri; }
};

inline void PrintTo(const UriCase& c, std::ostream* os) { *os << c.label; }

inline QList<UriCase> uriCases() {
  using Kind = FileUrl::UriRefusal::Kind;
  return {
      {"PercentEncodedByteThatIsNotUtf8", "file:///d/bad%FF.txt", "/d/bad\xFF.txt"},
      {"RawByteThatIsNotUtf8", "file:///d/bad\xFF.txt", "/d/bad\xFF.txt"},
      {"PercentEncodedUtf8", "file:///d/%C3%A9t%C3%A9", "/d/\xC3\xA9t\xC3\xA9"},
      {"RawUtf8", "file:///d/\xC3\xA9t\xC3\xA9", "/d/\xC3\xA9t\xC3\xA9"},
      {"Newline", "file:///d/new%0Aline", "/d/new\nline"},
      {"PercentSign", "file:///d/100%25", "/d/100%"},
      {"EncodedQuestionMarkAndHash", "file:///d/a%3Fb%23c", "/d/a?b#c"},
      {"RawSpaceAndBrackets", "file:///d/a b[1]", "/d/a b[1]"},
      {"Localhost", "file://LocalHost/d/x", "/d/x"},
      {"NoAuthority", "FILE:/d/x", "/d/x"},
      {"EncodedSlashInAName", "file:///d/a%2Fb", std::nullopt, Kind::unusable, "%2F"},
      {"EncodedSlashLowerCase", "file:///d/a%2fb", std::nullopt, Kind::unusable, "%2F"},
      {"EncodedNul", "file:///d/report%00.pdf", std::nullopt, Kind::unusable, "NUL byte"},
      {"MalformedEscape", "file:///d/a%zz", std::nullopt, Kind::unusable, "two hexadecimal digits"},
      {"EscapeCutShort", "file:///d/a%F", std::nullopt, Kind::unusable, "two hexadecimal digits"},
      {"RawControlCharacter", "file:///d/a\x01z", std::nullopt, Kind::unusable,
       "control character"},
      {"Query", "file:///d/x?y", std::nullopt, Kind::unusable, "query"},
      {"Fragment", "file:///d/x#y", std::nullopt, Kind::unusable, "fragment"},
      {"Relative", "file:relative", std::nullopt, Kind::unusable, "absolute path"},
      {"NoPath", "file://localhost", std::nullopt, Kind::unusable, "absolute path"},
      {"OtherHost", "file://otherhost/x", std::nullopt, Kind::notLocal, "another computer"},
      {"OtherHostWithPort", "file://localhost:8080/x", std::nullopt, Kind::notLocal,
       "another computer"},
      {"WebLink", "https://example.org/x", std::nullopt, Kind::notLocal, "Only local files"},
      {"PathWithoutScheme", "/d/x", std::nullopt, Kind::notLocal, "Only local files"},
  };
}

}  // namespace emberpot::test
