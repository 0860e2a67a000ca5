// The maker's site is chosen when the program is built (GLIMMO_SITE), so packagers can point it elsewhere.
#include <string>

#ifndef GLIMMO_SITE
#define GLIMMO_SITE "http://www.glimmo-deluxe.example"
#endif

std::string DefaultSiteAddress() { return GLIMMO_SITE; }
