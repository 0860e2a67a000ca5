// The update check: the page's answer from its markup, and start-up against a real server on the loopback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"
#include "game_steps.h"
#include "loopback_server.h"
#include "net/page.h"

namespace {

TEST(UpdatePage, BodyMarkupIsSerialisedAsABrowserDoes) {
  struct Case {
    const char* page;
    const char* inner;
  } cases[] = {
      {"<html><head><title>t</title></head><body>abc***Hello</body></html>", "abc***Hello"},
      // No body tag: the parser implies one, and what follows the head lands in it.
      {"<title>t</title>xyz***Answer", "xyz***Answer"},
      {"", ""},
      // Tag and attribute names in lower case, values in double quotes, entities as markup escapes them.
      {"<BODY><P CLASS=x ID='a\"b'>1 &amp; 2 &lt; 3&nbsp;4 &gt; 0<BR><!-- note --></P></BODY>",
       "<p class=\"x\" id=\"a&quot;b\">1 &amp; 2 &lt; 3&nbsp;4 &gt; 0<br><!-- note --></p>"},
      {"<body><a href=\"?a=1&b=2\" title=\"x>y&nbsp;\">go</a><img src=i.png></body>",
       "<a href=\"?a=1&amp;b=2\" title=\"x>y&nbsp;\">go</a><img src=\"i.png\">"},
      // Raw text stays as it is; unclosed elements are closed.
      {"<body><script>if (a < b && c) x();</script><style>p>b{}</style><b>open",
       "<script>if (a < b && c) x();</script><style>p>b{}</style><b>open</b>"},
      {"<body><My-Widget Data-X=1></my-widget></body>", "<my-widget data-x=\"1\"></my-widget>"},
      {"<body><svg viewBox=\"0 0 1 1\"><foreignObject></foreignObject></svg></body>",
       "<svg viewBox=\"0 0 1 1\"><foreignObject></foreignObject></svg>"},
      {"<body><table><tr><td>1</td></tr></table></body>", "<table><tbody><tr><td>1</td></tr></tbody></table>"},
  };
  for (const Case& c : cases) EXPECT_EQ(BodyInnerHtml(c.page), c.inner) << "page: " << c.page;
}

TEST(UpdatePage, AnswerFollowsTheMarkerAtCharactersFourToSix) {
  struct Case {
    const char* inner;
    const char* typed;
  } cases[] = {
      {"v1 ***12345678901234567890 and more", "12345678901234567890"},
      {"v1 ***short", "short"},
      {"v1 ***", ""},
      {"v1 ***<b>bold</b> and more text", "<b>bold</b> and more"},
      {"***at the very start", "Update Error"},
      {"v1***one too early", "Update Error"},
      {"v1 ** *", "Update Error"},
      {"v1 **", "Update Error"},
      {"", "Update Error"},
      // Characters, not bytes: a letter outside ASCII is one character before and within the answer.
      {"\xC3\xA9t ***\xC3\xA9"
       "1234567890123456789"
       "XYZ",
       "\xC3\xA9"
       "1234567890123456789"},
  };
  for (const Case& c : cases) EXPECT_EQ(UpdateText(c.inner), c.typed) << "inner: " << c.inner;
  EXPECT_EQ(UpdatePageAddress("http://h.example"), "http://h.example/updates.html");
  EXPECT_EQ(UpdatePageAddress("https://h.example/"), "https://h.example/updates.html");
  // The links and the caption show the host without scheme or trailing slashes.
  for (auto [site, host] : {std::pair{"http://h.example", "h.example"},
                            {"https://h.example//", "h.example"},
                            {"h.example/", "h.example"},
                            {"http://h.example:8080", "h.example:8080"}})
    EXPECT_EQ(SiteHost(site), host) << site;
}

// Start-up against a server of the test's own, in virtual time with the download in real time: the game
// is started with the update check pointed at `site`, its wait bounded by boundMs of real time.
TForm1& StartOnline(GameRig& rig, const std::string& site, long boundMs = 5000,
                    const std::function<void(TForm1&)>& also = {}) {
  rig.backend.Online = true;
  return rig.Start(0, [&](TForm1& f) {
    f.SetSiteAddress(site);
    f.UpdateLimits.TimeoutMs = boundMs;
    if (also) also(f);
  });
}

// The messages typed, in order.
std::vector<std::string> Messages(GameRig& rig) { return GameRig::Only(rig.Log(), "\"message\""); }

TEST(UpdateCheck, TypesWhatThePageSaysOrUpdateError) {
  const std::string marker = "<html><body>v2 ***New version 2.0 is out now, get it</body></html>";
  const std::string huge = "<body>v2 ***Huge" + std::string(1 << 20, 'x') + "</body>";
  struct Case {
    const char* name;
    std::string reply;
    std::string typed;
  } cases[] = {
      {"marker", HttpReply(200, marker), "New version 2.0 is o"},
      {"short answer with markup", HttpReply(200, "<body>v2 ***<i>ok</i></body>"), "<i>ok</i>"},
      {"marker too early", HttpReply(200, "<body>***New version</body>"), "Update Error"},
      {"no body tag", HttpReply(200, "<title>x</title>v2 ***Fine"), "Fine"},
      {"not found", HttpReply(404, "<body>v2 ***but an error page</body>"), "Update Error"},
      {"server error", HttpReply(500, ""), "Update Error"},
      // A page longer than the 64 KiB read is answered from its start.
      {"over the size cap", HttpReply(200, huge), "Huge" + std::string(16, 'x')},
      {"over the size cap, no length given", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + huge,
       "Huge" + std::string(16, 'x')},
      {"over the size cap, marker cut off", HttpReply(200, std::string(64 * 1024 - 3, ' ') + "<body>v2 ***late</body>"),
       "Update Error"},
      {"over the size cap, an error page", HttpReply(404, huge), "Update Error"},
      {"redirect to a file", Redirect("file:///etc/hostname"), "Update Error"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameRig rig;
    TLoopbackServer server([&](const std::string&) { return TServerReply{c.reply}; });
    TForm1& f = StartOnline(rig, server.Site());
    std::vector<std::string> messages = Messages(rig);
    ASSERT_GE(messages.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(messages.end() - 3, messages.end()),
              (std::vector<std::string>{steps::Message("Connecting...", 1), steps::Message(" ", 0),
                                        steps::Message(c.typed, 0)}));
    EXPECT_EQ(server.Paths(), std::vector<std::string>{"/updates.html"});
    EXPECT_FALSE(f.UpdateWaiting);
    EXPECT_TRUE(f.b_go->Visible());
    EXPECT_FALSE(f.go_d->Visible());
  }
}

// An answer in letters outside ASCII: twenty characters are typed, one cell each, inside the panel.
TEST(UpdateCheck, AnAnswerOutsideAsciiStaysInsideTheMessagePanel) {
  const std::string greek = "\xCE\x9D\xCE\x95\xCE\x91 \xCE\x95\xCE\x9A\xCE\x94\xCE\x9F\xCE\xA3\xCE\x97";  // 10
  GameRig rig;
  TLoopbackServer server([&](const std::string&) {
    return TServerReply{HttpReply(200, "<body>v2 ***" + greek + greek + greek + "</body>")};
  });
  TForm1& f = StartOnline(rig, server.Site());
  EXPECT_EQ(Messages(rig).back(), steps::Message(greek + greek, 0));
  // The 20 cells of the panel's bottom line hold blanks for the Greek letters and spaces; past the
  // panel's right edge, up to the counters, the background is untouched.
  for (int i = 0; i < 20; ++i)
    EXPECT_TRUE(steps::SameCell(f.Surface, 365 + 8 * i, 133, f.font, 0, 0, 8, 8)) << "cell " << i;
  EXPECT_TRUE(steps::SameCell(f.Surface, 528, 133, f.Background(), 528, 133, kPlayerWordsCounter.Left - 528, 8));
}

TEST(UpdateCheck, FollowsAtMostFiveRedirects) {
  // /updates.html -> /r1 -> ... -> /rN -> the page.
  auto chain = [](int hops) {
    return [hops](const std::string& path) -> TServerReply {
      int at = path == "/updates.html" ? 0 : std::stoi(path.substr(2));
      if (at < hops) return {Redirect("/r" + std::to_string(at + 1))};
      return {HttpReply(200, "<body>v2 ***arrived</body>")};
    };
  };
  for (auto [hops, typed] : std::vector<std::pair<int, std::string>>{{5, "arrived"}, {6, "Update Error"}}) {
    SCOPED_TRACE(hops);
    GameRig rig;
    TLoopbackServer server(chain(hops));
    StartOnline(rig, server.Site());
    EXPECT_EQ(Messages(rig).back(), steps::Message(typed, 0));
  }
}

TEST(UpdateCheck, AServerThatNeverAnswersEndsTheWaitAtTheBoundWithNothingTyped) {
  GameRig rig;
  TLoopbackServer server([](const std::string&) { return TServerReply{"", true}; });
  TForm1& f = StartOnline(rig, server.Site(), 300);
  EXPECT_EQ(Messages(rig).back(), steps::Message("Connecting...", 1));
  EXPECT_EQ(server.Paths(), std::vector<std::string>{"/updates.html"});
  EXPECT_FALSE(f.UpdateWaiting);
  EXPECT_TRUE(f.b_go->Visible());
  EXPECT_FALSE(f.go_d->Visible());
}

TEST(UpdateCheck, OfflineOrUpdateNoTypesNothingAndOffersPlayAtOnce) {
  TLoopbackServer server([](const std::string&) { return TServerReply{HttpReply(200, "<body>v2 ***x</body>")}; });
  for (bool offline : {true, false}) {
    SCOPED_TRACE(offline ? "offline" : "update No");
    GameRig rig;
    if (!offline) Put("data/glimmo.ini", Crlf({"window", "english", "0", "0", "NONAME", "no", "no"}));
    TForm1& f = StartOnline(rig, server.Site(), 5000, [&](TForm1&) { rig.backend.Online = !offline; });
    std::vector<std::string> log = rig.Log();
    EXPECT_EQ(GameRig::Count(log, steps::Message("Connecting...", 1)), 0);
    EXPECT_FALSE(f.UpdateWaiting);
    EXPECT_TRUE(f.b_go->Visible());
  }
  EXPECT_TRUE(server.Paths().empty());
}

TEST(UpdateCheck, ClicksAndTimersAreHandledWhileThePageLoads) {
  GameRig rig;
  TLoopbackServer server([](const std::string&) { return TServerReply{"", true}; });
  bool clicked = false, soundOffWhileWaiting = false;
  int ticksWhileWaiting = 0;
  TForm1& f = StartOnline(rig, server.Site(), 400, [&](TForm1& form) {
    // A click on the sound switch a little into the wait, as a player would make it.
    steps::Probe(rig, 100, [&] {
      if (!form.UpdateWaiting || clicked) return;
      clicked = true;
      steps::PostClick(rig, 184, 328);
    });
    steps::Probe(rig, 50, [&] {
      if (!form.UpdateWaiting) return;
      ++ticksWhileWaiting;
      soundOffWhileWaiting = soundOffWhileWaiting || form.SoundOff;
    });
  });
  EXPECT_TRUE(clicked);
  EXPECT_TRUE(soundOffWhileWaiting);
  EXPECT_GT(ticksWhileWaiting, 2);
  EXPECT_FALSE(f.UpdateWaiting);
}

}  // namespace

namespace {

// The settings panel's link shows the whole host: in its usual letters when it fits, smaller when not.
TEST(SiteLinks, PanelLinkFitsTheHostInSmallerLettersWhenLong) {
  struct Case {
    const char* site;
    const char* caption;
    bool shrunk;
  } cases[] = {
      {"https://maker.example", "MAKER.EXAMPLE", false},
      {"http://www.glimmo-deluxe.example/", "WWW.GLIMMO-DELUXE.EXAMPLE", true},
      {"https://games.maker-site.example", "GAMES.MAKER-SITE.EXAMPLE", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.site);
    GameRig rig;
    TForm1& f = rig.Start(0, [&](TForm1& form) { form.SetSiteAddress(c.site); });
    EXPECT_EQ(f.Label3->Caption(), c.caption);
    EXPECT_LE(TextWidth(f.Label3->Font, c.caption), f.Label3->Width);
    EXPECT_EQ(f.Label3->Font.Size < 8, c.shrunk) << "size " << f.Label3->Font.Size;
    EXPECT_GE(f.Label3->Font.Size, 5);
  }
}

// Both links open the maker's site and then quit as the quit area does, saving the records.
TEST(SiteLinks, OpenTheSiteThenSaveAndQuit) {
  struct Case {
    const char* name;
    const char* click;
  } cases[] = {{"mess13", "click 410 553\n"}, {"Label3", "click 414 552\n"}};
  for (const Case& c : cases)
    for (bool noOpener : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (noOpener ? ", no program to open addresses" : ""));
      GameRig rig;
      rig.backend.NoOpener = noOpener;  // the site is asked for, and the game quits, either way
      TForm1& f = rig.Start(0, [](TForm1& form) { form.SetSiteAddress("https://maker.example"); });
      if (std::string(c.name) == "mess13") {
        // The results of a game in which the player found a word.
        rig.Run("click 184 424\nwait 5000\n");
        GivePlayer(f, "ANT");
        f.Game.PlayerWordCount = 1;
        rig.Run("wait 200000\n");
      } else {
        rig.Run("click 184 280\nwait 0\n");  // the configuration panel
      }
      ASSERT_TRUE(std::string(c.name) == "mess13" ? f.mess13->Showing() : f.Label3->Showing());
      ASSERT_FALSE(fs::exists(rig.dir / "data/glimmo.ini"));
      rig.Run(std::string(c.click) + "wait 0\n");
      EXPECT_EQ(rig.backend.OpenedUrls, std::vector<std::string>{"https://maker.example"});
      EXPECT_TRUE(f.ShuttingDown);
      EXPECT_TRUE(fs::exists(rig.dir / "data/glimmo.ini"));
      EXPECT_EQ(Slurp(rig.dir / "data/history.dat"), std::string(c.name) == "mess13" ? "1\r\n" : "0\r\n");
    }
}

}  // namespace
