#pragma once
// The few calls the game makes of the Linux system itself, apart from the window: whether the machine is
// online, opening a web address in the desktop's browser, and the name of the user logged in.
#include <functional>
#include <istream>
#include <string>

// Whether a default route on a live interface is there (nothing is sent).
bool SystemIsOnline();
// Hands a web address to the desktop's opener (xdg-open), which outlives the game; anything but a plain
// http:// or https:// address is refused with a line on stderr. False when there is no opener to hand it
// to (no xdg-open on the PATH; on Windows, no program the shell opens addresses with).
bool SystemOpenUrl(const std::string& url);
// The login name of the session, else of the user the program runs as; empty when neither is known.
std::string SystemLoginName();

// Only plain web addresses are handed to the desktop's opener.
bool IsWebAddress(const std::string& url);

// Whether the routing tables (the text of /proc/net/route and /proc/net/ipv6_route) hold a usable default
// route; interfaceUp tells whether a named interface is up.
bool HasDefaultRoute(std::istream& ipv4Routes, std::istream& ipv6Routes,
                     const std::function<bool(const std::string&)>& interfaceUp);
