#pragma once
// The update page's answer, from the page's bytes to the text typed into the message panel. No I/O.
#include <string>

// The body element's inner markup as a browser's innerHTML gives it: the page parsed as HTML (a body is
// implied when the page has none), the body's children serialised as an HTML fragment. A frameset page
// gives its frameset's markup (a browser's document body is the frameset there).
std::string BodyInnerHtml(const std::string& page);

// Whether characters 4 to 6 of the inner markup are the marker "***".
bool HasUpdateMarker(const std::string& innerHtml);

// The text typed under the blank line: with the marker, characters 7 to 26 unchanged (fewer when the text
// ends sooner); without it, "Update Error". Characters are Unicode characters of the UTF-8 text, so a
// letter outside ASCII is never cut in half.
std::string UpdateText(const std::string& innerHtml);

// A site's address as the window shows it: without its scheme and trailing slashes.
std::string SiteHost(const std::string& site);

// The update page of a site: the site's root with the path /updates.html.
std::string UpdatePageAddress(const std::string& site);
