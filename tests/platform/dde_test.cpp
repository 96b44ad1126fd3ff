#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dde/dde_client_conv.h"
#include "platform/dde/dde_server.h"
#include "platform/windows/nachrichten.h"

namespace {

using plattform::NachrichtenVerarbeiten;
using plattform::TDdeBestaetigung;
using plattform::TDdeClientConv;
using plattform::TDdeDienst;

// A server that records what it gets and confirms after `verzoegerung` further passes of the
// message queue (0: at once), refusing what `ablehnen` says.
class TTestServer : public plattform::TDdeServer {
 public:
  explicit TTestServer(int verzoegerung = 0, std::string thema = "") : verzoegerung_(verzoegerung), thema_(std::move(thema)) {}

  bool ThemaBedient(std::string_view thema) const override { return thema.empty() || thema == thema_; }
  void Ausfuehren(const std::string& befehl, TDdeBestaetigung bestaetigen) override {
    befehle.push_back(befehl);
    Spaeter(verzoegerung_, [this, bestaetigen = std::move(bestaetigen), ok = befehl != ablehnen]() { bestaetigen(ok); });
  }

  std::vector<std::string> befehle;
  std::string ablehnen = "[Falsch()]";

 private:
  static void Spaeter(int durchgaenge, std::function<void()> tun) {
    if (durchgaenge == 0) return tun();
    plattform::NachrichtPosten([durchgaenge, tun = std::move(tun)]() { Spaeter(durchgaenge - 1, tun); });
  }
  int verzoegerung_;
  std::string thema_;
};

void Leeren() {
  while (plattform::NachrichtenAnstehend()) NachrichtenVerarbeiten();
}

TEST(Dde, OhneOffeneVerbindungScheitertJederBefehl) {
  TTestServer server;
  TDdeDienst dienst("ProgMan", server);
  TDdeClientConv conv;
  EXPECT_FALSE(conv.ExecuteMacro("[A()]", false)) << "no link set";
  conv.SetLink("progman", "");
  EXPECT_FALSE(conv.ExecuteMacro("[A()]", false)) << "manual connection: set is not open";
  EXPECT_TRUE(conv.OpenLink());
  conv.CloseLink();
  EXPECT_FALSE(conv.ExecuteMacro("[A()]", false));
  Leeren();
  EXPECT_TRUE(server.befehle.empty());
}

TEST(Dde, DienstnameOhneRuecksichtAufGrossUndKlein) {
  TTestServer server(0, "PROGMAN");
  TDdeDienst dienst("PROGMAN", server);
  const struct {
    const char* dienst;
    const char* thema;
    bool offen;
  } faelle[] = {
      {"progman", "", true}, {"ProgMan", "", true}, {"PROGMAN", "PROGMAN", true},
      {"", "", false},        {"C:\\WINDOWS\\P", "", false}, {"progma", "", false},
      {"progman", "Gruppen", false},
  };
  for (const auto& fall : faelle) {
    TDdeClientConv conv;
    conv.SetLink(fall.dienst, fall.thema);
    EXPECT_EQ(conv.OpenLink(), fall.offen) << fall.dienst << " / " << fall.thema;
    EXPECT_EQ(conv.ExecuteMacro("[A()]", false), fall.offen) << fall.dienst;
  }
}

// The command reaches the server only when messages are processed, its confirmation one pass
// later; with the wait flag the conversation is busy until then.
TEST(Dde, MitWarteflagBeschaeftigtBisZurBestaetigung) {
  Leeren();
  TTestServer server;
  TDdeDienst dienst("PROGMAN", server);
  TDdeClientConv conv;
  conv.SetLink("progman", "");
  ASSERT_TRUE(conv.OpenLink());

  EXPECT_TRUE(conv.ExecuteMacro("[Eins()]", true));
  EXPECT_TRUE(server.befehle.empty());
  EXPECT_TRUE(conv.Wartet());
  EXPECT_FALSE(conv.ExecuteMacro("[Zwei()]", true)) << "the first is not confirmed yet";
  EXPECT_FALSE(conv.ExecuteMacro("[Zwei()]", false)) << "the wait flag of the earlier one still holds";
  NachrichtenVerarbeiten();
  EXPECT_EQ(server.befehle, std::vector<std::string>{"[Eins()]"});
  EXPECT_TRUE(conv.Wartet());
  NachrichtenVerarbeiten();
  EXPECT_FALSE(conv.Wartet());
  EXPECT_EQ(conv.Ausgefuehrt(), 1u);
  EXPECT_TRUE(conv.ExecuteMacro("[Zwei()]", true));
  Leeren();
  EXPECT_EQ(server.befehle, (std::vector<std::string>{"[Eins()]", "[Zwei()]"}));
}

TEST(Dde, OhneWarteflagNieBeschaeftigt) {
  Leeren();
  TTestServer server(5);
  TDdeDienst dienst("PROGMAN", server);
  TDdeClientConv conv;
  conv.SetLink("PROGMAN", "");
  ASSERT_TRUE(conv.OpenLink());
  EXPECT_TRUE(conv.ExecuteMacro("[Eins()]", false));
  EXPECT_TRUE(conv.ExecuteMacro("[Zwei()]\r\n", false));
  EXPECT_FALSE(conv.Wartet());
  Leeren();
  EXPECT_EQ(server.befehle, (std::vector<std::string>{"[Eins()]", "[Zwei()]\r\n"}));
  EXPECT_EQ(conv.Ausgefuehrt(), 2u);
}

// The installer's two tries: processing messages between them lets a slow confirmation arrive.
TEST(Dde, SpaeteBestaetigungMachtDenZweitenVersuchNoetig) {
  Leeren();
  TTestServer server(1);
  TDdeDienst dienst("PROGMAN", server);
  TDdeClientConv conv;
  conv.SetLink("progman", "");
  ASSERT_TRUE(conv.OpenLink());
  ASSERT_TRUE(conv.ExecuteMacro("[Eins()]", true));
  NachrichtenVerarbeiten();  // after the command, as the installer does on the older path
  NachrichtenVerarbeiten();  // before the next one
  EXPECT_FALSE(conv.ExecuteMacro("[Zwei()]", true)) << "first try";
  NachrichtenVerarbeiten();
  EXPECT_TRUE(conv.ExecuteMacro("[Zwei()]", true)) << "second try";
}

TEST(Dde, AblehnungIstEineBestaetigung) {
  Leeren();
  TTestServer server;
  TDdeDienst dienst("PROGMAN", server);
  TDdeClientConv conv;
  conv.SetLink("progman", "");
  ASSERT_TRUE(conv.OpenLink());
  EXPECT_TRUE(conv.ExecuteMacro("[Falsch()]", true)) << "the transaction could be started";
  Leeren();
  EXPECT_FALSE(conv.Wartet());
  EXPECT_EQ(conv.Abgelehnt(), 1u);
  EXPECT_EQ(conv.Ausgefuehrt(), 0u);
}

TEST(Dde, TextEndetAmNullbyte) {
  Leeren();
  TTestServer server;
  TDdeDienst dienst("PROGMAN", server);
  TDdeClientConv conv;
  conv.SetLink("progman", "");
  ASSERT_TRUE(conv.OpenLink());
  ASSERT_TRUE(conv.ExecuteMacro(std::string_view("[A()]\0[B()]", 11), false));
  Leeren();
  EXPECT_EQ(server.befehle, std::vector<std::string>{"[A()]"});
}

TEST(Dde, EinBeendeterServerWirdNieErreicht) {
  Leeren();
  TDdeClientConv conv;
  {
    TTestServer server;
    TDdeDienst dienst("PROGMAN", server);
    conv.SetLink("progman", "");
    ASSERT_TRUE(conv.OpenLink());
    ASSERT_TRUE(conv.ExecuteMacro("[A()]", true));
  }
  Leeren();  // the transaction under way finds no server and is refused
  EXPECT_FALSE(conv.Wartet());
  EXPECT_EQ(conv.Abgelehnt(), 1u);
  EXPECT_FALSE(conv.ExecuteMacro("[B()]", false));
  EXPECT_FALSE(conv.OpenLink());
}

TEST(Dde, GeschlosseneVerbindungVerwirftBestaetigungen) {
  Leeren();
  TTestServer server;
  TDdeDienst dienst("PROGMAN", server);
  TDdeClientConv conv;
  conv.SetLink("progman", "");
  ASSERT_TRUE(conv.OpenLink());
  ASSERT_TRUE(conv.ExecuteMacro("[A()]", true));
  conv.CloseLink();
  EXPECT_FALSE(conv.Wartet());
  Leeren();
  EXPECT_EQ(server.befehle, std::vector<std::string>{"[A()]"}) << "what was handed over still arrives";
  ASSERT_TRUE(conv.OpenLink());
  EXPECT_TRUE(conv.ExecuteMacro("[B()]", true)) << "a new link starts idle";
}

TEST(Dde, JuengsteAnmeldungEinesNamensAntwortet) {
  Leeren();
  TTestServer alt, neu;
  TDdeDienst dienst_alt("PROGMAN", alt);
  {
    TDdeDienst dienst_neu("progman", neu);
    TDdeClientConv conv;
    conv.SetLink("PROGMAN", "");
    ASSERT_TRUE(conv.OpenLink());
    conv.ExecuteMacro("[A()]", false);
    Leeren();
  }
  TDdeClientConv conv;
  conv.SetLink("PROGMAN", "");
  ASSERT_TRUE(conv.OpenLink());
  conv.ExecuteMacro("[B()]", false);
  Leeren();
  EXPECT_EQ(neu.befehle, std::vector<std::string>{"[A()]"});
  EXPECT_EQ(alt.befehle, std::vector<std::string>{"[B()]"});
}

// One call is one pass, also when the window system's loop is woken by every message.
class TTestschleife : public plattform::TEreignisschleife {
 public:
  void Wecken() override { ++geweckt; }
  void Ereignisse() override {
    ++ereignisse;
    plattform::WarteschlangeAbarbeiten();  // as the window system runs the woken pass
  }
  int geweckt = 0;
  int ereignisse = 0;
};

TEST(Nachrichten, EinAufrufEinDurchgang) {
  Leeren();
  TTestschleife schleife;
  plattform::TEreignisschleife* vorher = plattform::EreignisschleifeSetzen(&schleife);
  std::vector<int> reihe;
  plattform::NachrichtPosten([&] {
    reihe.push_back(1);
    plattform::NachrichtPosten([&] { reihe.push_back(3); });
  });
  plattform::NachrichtPosten([&] { reihe.push_back(2); });
  EXPECT_EQ(schleife.geweckt, 2);
  NachrichtenVerarbeiten();
  EXPECT_EQ(schleife.ereignisse, 1);
  EXPECT_EQ(reihe, (std::vector<int>{1, 2})) << "the answer posted in the pass waits";
  plattform::WarteschlangeAbarbeiten();  // the woken loop, outside NachrichtenVerarbeiten
  EXPECT_EQ(reihe, (std::vector<int>{1, 2, 3}));
  plattform::EreignisschleifeSetzen(vorher);
}

}  // namespace
