/*
 * Turns an HTML page into the text a browser would report as its body's inner HTML, then reads a
 * marker and a short answer from fixed places in that text. BodyInnerHtml parses the page with
 * Gumbo and walks the tree, SerialiseNode and SerialiseChildren calling each other to append to
 * one string. HasUpdateMarker and UpdateText expect that string: their positions count its tags
 * and entities too, so a change in the serialising can move the marker. SiteHost and
 * UpdatePageAddress only trim and join the site's address.
 */
#include "net/page.h"

#include <gumbo.h>

#include <cstring>
#include <memory>

namespace {

const char* const kMarker = "***";
// Counted in characters, not bytes: in "abc***New" the marker fills 3 to 5 and the answer begins
// at 6, so kAnswerAt must follow a change of the marker's place or length.
constexpr size_t kMarkerAt = 3;  // 0-based character index of the marker
constexpr size_t kAnswerAt = 6;
constexpr size_t kAnswerLength = 20;
const char* const kUpdatePath = "/updates.html";

// Elements that never have an end tag in serialised markup.
bool IsVoid(GumboTag t) {
  switch (t) {
    case GUMBO_TAG_AREA:
    case GUMBO_TAG_BASE:
    case GUMBO_TAG_BASEFONT:
    case GUMBO_TAG_BGSOUND:
    case GUMBO_TAG_BR:
    case GUMBO_TAG_COL:
    case GUMBO_TAG_EMBED:
    case GUMBO_TAG_FRAME:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_IMG:
    case GUMBO_TAG_INPUT:
    case GUMBO_TAG_KEYGEN:
    case GUMBO_TAG_LINK:
    case GUMBO_TAG_META:
    case GUMBO_TAG_PARAM:
    case GUMBO_TAG_SOURCE:
    case GUMBO_TAG_TRACK:
    case GUMBO_TAG_WBR: return true;
    default: return false;
  }
}

// Text inside these goes out as it stands (noscript too: the browser ran with scripting on).
bool IsRawTextParent(const GumboNode* parent) {
  // The type is tested first because a document node keeps other data in the same union, where
  // v.element must not be read.
  if (!parent || (parent->type != GUMBO_NODE_ELEMENT && parent->type != GUMBO_NODE_TEMPLATE)) return false;
  if (parent->v.element.tag_namespace != GUMBO_NAMESPACE_HTML) return false;
  switch (parent->v.element.tag) {
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_XMP:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_NOEMBED:
    case GUMBO_TAG_NOFRAMES:
    case GUMBO_TAG_PLAINTEXT:
    case GUMBO_TAG_NOSCRIPT: return true;
    default: return false;
  }
}

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

std::string TagName(const GumboElement& e) {
  if (e.tag != GUMBO_TAG_UNKNOWN) {
    // Known names are lower case; a few SVG names are mixed case.
    if (e.tag_namespace == GUMBO_NAMESPACE_SVG) {
      // Gumbo gives null for a name that needs no mixed case, and the plain lower-case name below
      // then serves; "foreignobject" becomes "foreignObject".
      GumboStringPiece piece{gumbo_normalized_tagname(e.tag), std::strlen(gumbo_normalized_tagname(e.tag))};
      if (const char* svg = gumbo_normalize_svg_tagname(&piece)) return svg;
    }
    return gumbo_normalized_tagname(e.tag);
  }
  // An unknown element's name exists only in the page's own text, so that buffer must outlive the
  // tree. The call below trims this copy in place: "<My-Tag id=1>" shrinks to "My-Tag".
  GumboStringPiece piece = e.original_tag;
  gumbo_tag_from_original_text(&piece);
  std::string name = piece.data ? Lower(std::string(piece.data, piece.length)) : std::string();
  if (e.tag_namespace == GUMBO_NAMESPACE_SVG) {
    GumboStringPiece lowered{name.c_str(), name.size()};
    if (const char* svg = gumbo_normalize_svg_tagname(&lowered)) return svg;
  }
  return name;
}

std::string AttributeName(const GumboAttribute& a) {
  switch (a.attr_namespace) {
    case GUMBO_ATTR_NAMESPACE_XLINK: return std::string("xlink:") + a.name;
    case GUMBO_ATTR_NAMESPACE_XML: return std::string("xml:") + a.name;
    case GUMBO_ATTR_NAMESPACE_XMLNS:
      // The default declaration is plain "xmlns"; a prefixed one is stored without its prefix and
      // gets it back here.
      return std::strcmp(a.name, "xmlns") == 0 ? std::string("xmlns") : std::string("xmlns:") + a.name;
    default: return a.name;
  }
}

// Escapes text (attribute false: & < > and the no-break space) or an attribute value (& " and the
// no-break space).
void AppendEscaped(std::string& out, const char* s, bool attribute) {
  for (; *s; ++s) {
    char c = *s;
    if (c == '&') out += "&amp;";
    else if (c == '\xC2' && s[1] == '\xA0') {
      // The no-break space is two bytes in UTF-8; the extra step passes the second, which would
      // otherwise go out as a stray byte.
      out += "&nbsp;";
      ++s;
    } else if (attribute && c == '"') out += "&quot;";
    else if (!attribute && c == '<') out += "&lt;";
    else if (!attribute && c == '>') out += "&gt;";
    else out += c;
  }
}

void SerialiseChildren(std::string& out, const GumboNode* node);

void SerialiseNode(std::string& out, const GumboNode* node) {
  switch (node->type) {
    case GUMBO_NODE_ELEMENT:
    case GUMBO_NODE_TEMPLATE: {
      const GumboElement& e = node->v.element;
      std::string name = TagName(e);
      out += '<';
      out += name;
      for (unsigned i = 0; i < e.attributes.length; ++i) {
        const auto* a = static_cast<const GumboAttribute*>(e.attributes.data[i]);
        out += ' ';
        out += AttributeName(*a);
        out += "=\"";
        // Values go out in double quotes whatever the page used, so a quote inside must be
        // escaped; an attribute without a value becomes name="".
        AppendEscaped(out, a->value, true);
        out += '"';
      }
      out += '>';
      // Leaves before the children and the end tag, so a line break is just "<br>".
      if (e.tag_namespace == GUMBO_NAMESPACE_HTML && IsVoid(e.tag)) return;
      SerialiseChildren(out, node);
      out += "</";
      out += name;
      out += '>';
      return;
    }
    case GUMBO_NODE_TEXT:
    case GUMBO_NODE_WHITESPACE:
    case GUMBO_NODE_CDATA:
      // The parser has already decoded entities, so ordinary text must be escaped again, while a
      // script's text would be altered by it.
      if (IsRawTextParent(node->parent)) out += node->v.text.text;
      else AppendEscaped(out, node->v.text.text, false);
      return;
    case GUMBO_NODE_COMMENT:
      out += "<!--";
      out += node->v.text.text;
      out += "-->";
      return;
    case GUMBO_NODE_DOCUMENT: return;
  }
}

void SerialiseChildren(std::string& out, const GumboNode* node) {
  // Reads the element part of the union, so the caller must pass an element or template, never the
  // document.
  const GumboVector& children = node->v.element.children;
  for (unsigned i = 0; i < children.length; ++i) SerialiseNode(out, static_cast<const GumboNode*>(children.data[i]));
}

const GumboNode* ChildElement(const GumboNode* parent, GumboTag tag) {
  const GumboVector& children =
      parent->type == GUMBO_NODE_DOCUMENT ? parent->v.document.children : parent->v.element.children;
  for (unsigned i = 0; i < children.length; ++i) {
    auto* c = static_cast<const GumboNode*>(children.data[i]);
    if (c->type == GUMBO_NODE_ELEMENT && c->v.element.tag == tag && c->v.element.tag_namespace == GUMBO_NAMESPACE_HTML)
      return c;
  }
  return nullptr;
}

// Byte offset of the character with 0-based index n in UTF-8 text, or the text's size when it is shorter.
size_t CharacterOffset(const std::string& s, size_t n) {
  size_t i = 0;
  // Each round passes one lead byte and its continuation bytes: in "é***" character 1 starts at
  // byte 2.
  for (; i < s.size() && n > 0; --n) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;  // continuation bytes
  }
  return i;
}

}  // namespace

std::string BodyInnerHtml(const std::string& page) {
  // The deleter frees the tree on every return; the result is a separate string and stays valid.
  std::unique_ptr<GumboOutput, void (*)(GumboOutput*)> doc(
      gumbo_parse_with_options(&kGumboDefaultOptions, page.data(), page.size()), [](GumboOutput* o) {
        if (o) gumbo_destroy_output(&kGumboDefaultOptions, o);
      });
  if (!doc || !doc->root) return "";
  const GumboNode* body = ChildElement(doc->root, GUMBO_TAG_BODY);
  // A frameset page has this element in place of a body.
  if (!body) body = ChildElement(doc->root, GUMBO_TAG_FRAMESET);
  if (!body) return "";
  std::string out;
  SerialiseChildren(out, body);
  return out;
}

bool HasUpdateMarker(const std::string& innerHtml) {
  // Text that ends early pulls both offsets back to its size, so the comparison meets a shorter
  // piece and fails without reading past the end.
  size_t from = CharacterOffset(innerHtml, kMarkerAt), to = CharacterOffset(innerHtml, kMarkerAt + 3);
  return innerHtml.compare(from, to - from, kMarker) == 0;
}

std::string UpdateText(const std::string& innerHtml) {
  if (!HasUpdateMarker(innerHtml)) return "Update Error";
  // The answer may be shorter than 20 characters, or empty when the text stops at the marker.
  // Cutting at character offsets never splits a UTF-8 sequence.
  size_t from = CharacterOffset(innerHtml, kAnswerAt), to = CharacterOffset(innerHtml, kAnswerAt + kAnswerLength);
  return innerHtml.substr(from, to - from);
}

std::string SiteHost(const std::string& site) {
  const size_t scheme = site.find("//");
  // Without "//" the whole text is taken as the host. Only slashes at the end are dropped, so
  // "a//b/c/" gives "b/c".
  std::string host = scheme == std::string::npos ? site : site.substr(scheme + 2);
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host;
}

std::string UpdatePageAddress(const std::string& site) {
  std::string root = site;
  while (!root.empty() && root.back() == '/') root.pop_back();
  // The path brings its own slash, hence the trimming above: "a//" gives "a/updates.html".
  return root + kUpdatePath;
}
