/*
 * Tests the DDE client against a recording server, both in this process and joined only by the
 * message queue. A command passes through the queue to the server and its confirmation passes back
 * the same way, so the tests count passes of NachrichtenVerarbeiten to look at the states between.
 * Since the queue is shared, most tests empty it with Leeren, before they start or before they
 * check what arrived. The last test leaves DDE aside and checks the queue together with an outer
 * event loop.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/dde/dde_client_conv.h"
#include "platform/dde/dde_server.h"
#include "platform/windows/nachrichten.h"
#include "tests/platform/dde_testserver.h"

namespace {

using plattform::NachrichtenVerarbeiten;
using plattform::TDdeClientConv;
using plattform::TDdeDienst;

using testhilfe::TDdeTestServer;

void Leeren() { testhilfe::NachrichtenLeeren(); }

// A conversation with a server under "PROGMAN", opened as "progman".
class DdeVerbindung : public testing::Test {
 protected:
  // The delay goes to the test server and counts the extra passes before it confirms. Server and
  // service must exist before OpenLink, which fails when nobody answers to the name.
  void Verbinden(int verzoegerung = 0) {
    Leeren();
    server_.emplace(verzoegerung);
    dienst_.emplace("PROGMAN", *server_);
    conv_.SetLink("progman", "");
    ASSERT_TRUE(conv_.OpenLink());
  }
  const std::vector<std::string>& Befehle() const { return server_->befehle; }

  std::optional<TDdeTestServer> server_;
  // Built from server_ and declared after it, so it is destroyed first: members go in reverse
  // order.
  std::optional<TDdeDienst> dienst_;
  TDdeClientConv conv_;
};

TEST(Dde, OhneOffeneVerbindungScheitertJederBefehl) {
  TDdeTestServer server;
  TDdeDienst dienst("ProgMan", server);
  TDdeClientConv conv;
  EXPECT_FALSE(conv.ExecuteMacro("[A()]", false)) << "no link set";
  conv.SetLink("progman", "");
  EXPECT_FALSE(conv.ExecuteMacro("[A()]", false)) << "manual connection: set is not open";
  EXPECT_TRUE(conv.OpenLink());
  conv.CloseLink();
  EXPECT_FALSE(conv.ExecuteMacro("[A()]", false));
  Leeren();
  // The queue has been emptied, so an empty list shows that the refused commands were never
  // posted, not merely late.
  EXPECT_TRUE(server.befehle.empty());
}

TEST(Dde, DienstnameOhneRuecksichtAufGrossUndKlein) {
  TDdeTestServer server(0, "PROGMAN");
  TDdeDienst dienst("PROGMAN", server);
  // The test server accepts an empty topic or its own, "PROGMAN"; "Gruppen" therefore fails
  // although the service name fits.
  const struct {
    const char* dienst;
    const char* thema;
    bool offen;
  } faelle[] = {
      {"progman", "", true},         {"ProgMan", "", true}, {"PROGMAN", "PROGMAN", true},  {"", "", false},
      {"C:\\WINDOWS\\P", "", false}, {"progma", "", false}, {"progman", "Gruppen", false},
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
TEST_F(DdeVerbindung, MitWarteflagBeschaeftigtBisZurBestaetigung) {
  Verbinden();
  EXPECT_TRUE(conv_.ExecuteMacro("[Eins()]", true));
  EXPECT_TRUE(Befehle().empty());
  EXPECT_TRUE(conv_.Wartet());
  EXPECT_FALSE(conv_.ExecuteMacro("[Zwei()]", true)) << "the first is not confirmed yet";
  EXPECT_FALSE(conv_.ExecuteMacro("[Zwei()]", false)) << "the wait flag of the earlier one still holds";
  // This pass brings the command to the server, which confirms at once; the confirmation is a
  // message of its own and waits for the next pass.
  NachrichtenVerarbeiten();
  EXPECT_EQ(Befehle(), std::vector<std::string>{"[Eins()]"});
  EXPECT_TRUE(conv_.Wartet());
  NachrichtenVerarbeiten();
  EXPECT_FALSE(conv_.Wartet());
  EXPECT_EQ(conv_.Ausgefuehrt(), 1u);
  EXPECT_TRUE(conv_.ExecuteMacro("[Zwei()]", true));
  Leeren();
  EXPECT_EQ(Befehle(), (std::vector<std::string>{"[Eins()]", "[Zwei()]"}));
}

TEST_F(DdeVerbindung, OhneWarteflagNieBeschaeftigt) {
  // Five passes of delay keep the first confirmation outstanding while the second command is sent.
  Verbinden(5);
  EXPECT_TRUE(conv_.ExecuteMacro("[Eins()]", false));
  EXPECT_TRUE(conv_.ExecuteMacro("[Zwei()]\r\n", false));
  EXPECT_FALSE(conv_.Wartet());
  // Runs until no message waits, which also uses up the passes of the delay.
  Leeren();
  EXPECT_EQ(Befehle(), (std::vector<std::string>{"[Eins()]", "[Zwei()]\r\n"}));
  EXPECT_EQ(conv_.Ausgefuehrt(), 2u);
}

// The installer's two tries: processing messages between them lets a slow confirmation arrive.
TEST_F(DdeVerbindung, SpaeteBestaetigungMachtDenZweitenVersuchNoetig) {
  Verbinden(1);
  ASSERT_TRUE(conv_.ExecuteMacro("[Eins()]", true));
  NachrichtenVerarbeiten();  // after the command, as the installer does on the older path
  NachrichtenVerarbeiten();  // before the next one
  // Two passes are not enough with a delay of 1: the first delivers the command, the second lets
  // the server confirm, and only the third, below, brings the confirmation to the client.
  EXPECT_FALSE(conv_.ExecuteMacro("[Zwei()]", true)) << "first try";
  NachrichtenVerarbeiten();
  EXPECT_TRUE(conv_.ExecuteMacro("[Zwei()]", true)) << "second try";
}

TEST_F(DdeVerbindung, AblehnungIstEineBestaetigung) {
  Verbinden();
  // The return value speaks only of the start. The test server refuses a command holding "Falsch",
  // which shows later in Abgelehnt.
  EXPECT_TRUE(conv_.ExecuteMacro("[Falsch()]", true)) << "the transaction could be started";
  Leeren();
  EXPECT_FALSE(conv_.Wartet());
  EXPECT_EQ(conv_.Abgelehnt(), 1u);
  EXPECT_EQ(conv_.Ausgefuehrt(), 0u);
}

TEST_F(DdeVerbindung, TextEndetAmNullbyte) {
  Verbinden();
  // The explicit length 11 (5 + 1 + 5) carries the zero byte and the second command into the call;
  // a plain literal would end before them.
  ASSERT_TRUE(conv_.ExecuteMacro(std::string_view("[A()]\0[B()]", 11), false));
  Leeren();
  EXPECT_EQ(Befehle(), std::vector<std::string>{"[A()]"});
}

TEST(Dde, EinBeendeterServerWirdNieErreicht) {
  Leeren();
  TDdeClientConv conv;
  {
    TDdeTestServer server;
    TDdeDienst dienst("PROGMAN", server);
    conv.SetLink("progman", "");
    ASSERT_TRUE(conv.OpenLink());
    // The command is still in the queue when the block ends and takes the service and the server
    // with it.
    ASSERT_TRUE(conv.ExecuteMacro("[A()]", true));
  }
  Leeren();  // the transaction under way finds no server and is refused
  EXPECT_FALSE(conv.Wartet());
  EXPECT_EQ(conv.Abgelehnt(), 1u);
  EXPECT_FALSE(conv.ExecuteMacro("[B()]", false));
  EXPECT_FALSE(conv.OpenLink());
}

TEST_F(DdeVerbindung, GeschlosseneVerbindungVerwirftBestaetigungen) {
  Verbinden();
  ASSERT_TRUE(conv_.ExecuteMacro("[A()]", true));
  // Closing gives up the wait for the confirmation but does not take the posted command back.
  conv_.CloseLink();
  EXPECT_FALSE(conv_.Wartet());
  Leeren();
  EXPECT_EQ(Befehle(), std::vector<std::string>{"[A()]"}) << "what was handed over still arrives";
  ASSERT_TRUE(conv_.OpenLink());
  EXPECT_TRUE(conv_.ExecuteMacro("[B()]", true)) << "a new link starts idle";
}

TEST(Dde, JuengsteAnmeldungEinesNamensAntwortet) {
  Leeren();
  TDdeTestServer alt, neu;
  TDdeDienst dienst_alt("PROGMAN", alt);
  {
    // Both names are the same but for case, so the newer service hides the older one until this
    // block ends.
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
  // Only counts; the test runs the woken pass itself when it wants one.
  void Wecken() override { ++geweckt; }
  void Ereignisse() override {
    ++ereignisse;
    // Works the queue from within NachrichtenVerarbeiten. A message posted during that pass must
    // still wait, or the one call would make two passes.
    plattform::WarteschlangeAbarbeiten();  // as the window system runs the woken pass
  }
  int geweckt = 0;
  int ereignisse = 0;
};

TEST(Nachrichten, EinAufrufEinDurchgang) {
  Leeren();
  TTestschleife schleife;
  // The loop lives on this stack, so the previous one is kept here and put back at the end of the
  // test.
  plattform::TEreignisschleife* vorher = plattform::EreignisschleifeSetzen(&schleife);
  std::vector<int> reihe;
  plattform::NachrichtPosten([&] {
    reihe.push_back(1);
    plattform::NachrichtPosten([&] { reihe.push_back(3); });
  });
  plattform::NachrichtPosten([&] { reihe.push_back(2); });
  // Only the two outer messages are posted so far; the inner one follows when the first of them
  // runs.
  EXPECT_EQ(schleife.geweckt, 2);
  NachrichtenVerarbeiten();
  EXPECT_EQ(schleife.ereignisse, 1);
  EXPECT_EQ(reihe, (std::vector<int>{1, 2})) << "the answer posted in the pass waits";
  plattform::WarteschlangeAbarbeiten();  // the woken loop, outside NachrichtenVerarbeiten
  EXPECT_EQ(reihe, (std::vector<int>{1, 2, 3}));
  plattform::EreignisschleifeSetzen(vorher);
}

}  // namespace
