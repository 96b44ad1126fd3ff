/*
 * Turns a tree of command descriptions into the text of a bash script. Sammeln walks the tree and
 * fills lists of keys and values, which Tabelle writes as associative arrays into the script's
 * main function. At completion time the fixed text kAblauf looks things up in them, and the helper
 * made from kWort offers what one kind names. Both texts take apart the keys and kinds composed
 * here, so the two sides must change together.
 */
#include "platform/befehlszeile/vervollstaendigung.h"

#include <cctype>
#include <utility>

namespace plattform {
namespace {

// The walk over the words before the cursor and the completion of the word at it; the tables
// before it say what the program takes. A command is named by the words that lead to it
// ("lohn tabelle x"; bash allows no empty key).
constexpr std::string_view kAblauf = R"(    local pfad=@PROGRAMM@ wort anzahl=0 ende=0 i
    for ((i = 1; i < cword; i++)); do
        wort=${words[i]}
        if ((ende)); then
            anzahl=$((anzahl + 1))
        elif [[ $wort == -- ]]; then
            ende=1
        elif [[ $wort == -?* ]]; then
            [[ $wort != *=* && -n ${werte["$pfad|$wort"]-} ]] && i=$((i + 1))
        elif ((anzahl == 0)) && [[ " ${befehle[$pfad]-} " == *" $wort "* ]]; then
            pfad="$pfad $wort"
        else
            anzahl=$((anzahl + 1))
        fi
    done

    if ((!ende)) && [[ $prev == -?* && -n ${werte["$pfad|$prev"]-} ]]; then
        @WORT@ "${werte["$pfad|$prev"]}"
        return
    fi
    if ((!ende)) && [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "${optionen[$pfad]-}" -- "$cur"))
        return
    fi
    if ((anzahl == 0)) && [[ -n ${befehle[$pfad]-} ]]; then
        COMPREPLY=($(compgen -W "${befehle[$pfad]}" -- "$cur"))
    fi
    local -a liste=(${argumente[$pfad]-})
    local art=""
    if ((anzahl < ${#liste[@]})); then
        art=${liste[anzahl]}
    elif ((${#liste[@]})) && [[ -n ${weitere[$pfad]-} ]]; then
        art=${liste[-1]}
    fi
    if [[ -n $art ]]; then
        @WORT@ "$art"
    elif ((!ende && ${#COMPREPLY[@]} == 0)); then
        # Nothing else may stand here: the options.
        COMPREPLY=($(compgen -W "${optionen[$pfad]-}" -- "$cur"))
    fi
}
)";

// Completes "cur" as what a kind ("art:endung:vorsatz:aufruf") names.
constexpr std::string_view kWort = R"sh(
{
    local art endung vorsatz aufruf
    IFS=: read -r art endung vorsatz aufruf <<<"$1"
    if [[ -n $vorsatz ]]; then
        if [[ $cur != "$vorsatz"* ]]; then
            COMPREPLY+=($(compgen -W "$vorsatz" -- "$cur"))
            ((${#COMPREPLY[@]})) && compopt -o nospace 2>/dev/null
            return
        fi
        cur=${cur#"$vorsatz"}
    fi
    case $art in
        datei) _filedir "$endung" ;;
        ordner) _filedir -d ;;
        ausgabe)
            # The names the program lists, each quoted as one word (they may hold blanks).
            local name
            while IFS= read -r name; do
                name=${name%%$'\t'*}
                [[ -n $name && $name == "$cur"* ]] && COMPREPLY+=("$(printf '%q' "$name")")
            done < <("${words[0]}" $aufruf 2>/dev/null)
            ;;
    esac
}
)sh";

// Packs a kind into the four fields that kWort splits at the colons: Datei("pdf") gives
// "datei:pdf::", Ausgabe("--liste") gives "ausgabe:::--liste". Empty fields keep their colon, or
// the later ones would move up. A plain text gives "text:::", for which nothing is offered; being
// non-empty, it still tells the script that the option takes a value.
std::string Art(const TWortart& w) {
  const char* art = w.Art == TWortart::TArt::Datei     ? "datei"
                    : w.Art == TWortart::TArt::Ordner  ? "ordner"
                    : w.Art == TWortart::TArt::Ausgabe ? "ausgabe"
                                                       : "text";
  return std::string(art) + ":" + std::string(w.Endung) + ":" + std::string(w.Vorsatz) + ":" + std::string(w.Aufruf);
}

// A word in double quotes for bash: the tables hold only names of our own, but a quote, a
// dollar or a backquote must never end it or run anything.
std::string Zitat(std::string_view text) {
  std::string z = "\"";
  for (const char c : text) {
    // The backslash counts too: left bare at the end of the text, it would take away the closing
    // quote.
    if (c == '"' || c == '\\' || c == '$' || c == '`') z += '\\';
    z += c;
  }
  return z + "\"";
}

// Each list becomes the bash array of the same name in small letters. The key is the command path
// ("lohn tabelle"), in Werte the path, "|" and the option as typed.
struct TTabellen {
  std::vector<std::pair<std::string, std::string>> Befehle, Optionen, Werte, Argumente, Weitere;
};

// Enters one command under its path, then calls itself for the commands below it.
void Sammeln(const TBefehlsform& form, const std::string& pfad, TTabellen& t) {
  std::string optionen = "--help";
  for (const TOptionDefinition& o : form.Optionen) {
    const std::string lang = "--" + std::string(o.Name);
    optionen += " " + lang;
    if (o.Kurz != 0) optionen += std::string(" -") + o.Kurz;
    if (o.MitWert) {
      // Long and short form get an entry each, since the script looks up the word just as it
      // stands on the command line.
      t.Werte.emplace_back(std::string(pfad).append("|").append(lang), Art(o.Wert));
      if (o.Kurz != 0) t.Werte.emplace_back(pfad + "|-" + std::string(1, o.Kurz), Art(o.Wert));
    }
  }
  t.Optionen.emplace_back(pfad, optionen);
  if (!form.Argumente.empty()) {
    std::string argumente;
    // Blanks separate the kinds because the script splits this entry at them and picks the kind by
    // the number of arguments already given.
    for (const TWortart& a : form.Argumente) argumente += (argumente.empty() ? "" : " ") + Art(a);
    t.Argumente.emplace_back(pfad, argumente);
    // Only tested for being non-empty; the script then uses the last kind for every further
    // argument.
    if (form.WeitereArgumente) t.Weitere.emplace_back(pfad, "1");
  }
  // A command without subcommands gets no entry; the script reads a missing key as empty.
  if (form.Befehle.empty()) return;
  std::string befehle;
  for (const TBefehlsform& b : form.Befehle) {
    befehle += (befehle.empty() ? "" : " ") + std::string(b.Name);
    Sammeln(b, pfad + " " + std::string(b.Name), t);
  }
  t.Befehle.emplace_back(pfad, befehle);
}

// One "local -A" declaration, a row per entry, such as ["lohn"]="--help". An empty list gives an
// empty array, so the script can look into every table.
std::string Tabelle(std::string_view name, const std::vector<std::pair<std::string, std::string>>& eintraege) {
  std::string text = "    local -A " + std::string(name) + "=(\n";
  for (const auto& [schluessel, wert] : eintraege) text += "        [" + Zitat(schluessel) + "]=" + Zitat(wert) + "\n";
  return text + "    )\n";
}

std::string Ersetzen(std::string text, std::string_view was, std::string_view womit) {
  // The search goes on behind the inserted text, so a replacement that holds the placeholder
  // itself cannot make this loop endless.
  for (std::size_t i = text.find(was); i != std::string::npos; i = text.find(was, i + womit.size()))
    text.replace(i, was.size(), womit);
  return text;
}

}  // namespace

std::string BashVervollstaendigung(std::string_view programm, const TBefehlsform& form) {
  std::string funktion = "_";
  // A character that is no letter or digit becomes "_", so "lohn-x" gives the function "_lohn_x".
  // The cast is needed because isalnum is undefined for negative char values.
  for (const char c : programm) funktion += (std::isalnum(static_cast<unsigned char>(c)) != 0) ? c : '_';
  TTabellen t;
  Sammeln(form, std::string(programm), t);

  std::string text = "# bash completion for " + std::string(programm) + ": commands, options and files. Made by \"" +
                     std::string(programm) +
                     " --bash-vervollstaendigung\"\n# from the tables the program reads its "
                     "command line with.\n\n";
  text += funktion + "_wort()" + std::string(kWort) + "\n";
  // With -s, "--name=WERT" is split so that the option stands in prev and the value in cur, as in
  // the form with a blank. The helper sees these locals because bash functions see their caller's
  // variables. The brace opened here is closed at the end of kAblauf.
  text += funktion + "()\n{\n    local cur prev words cword split\n    _init_completion -s || return\n\n";
  text += "    # Commands, options and arguments of each command; the values of the options that take one.\n";
  text += Tabelle("befehle", t.Befehle) + Tabelle("optionen", t.Optionen) + Tabelle("werte", t.Werte) +
          Tabelle("argumente", t.Argumente) + Tabelle("weitere", t.Weitere) + "\n";
  // The tables must already stand above this text, which reads them as locals of the same
  // function.
  text += Ersetzen(Ersetzen(std::string(kAblauf), "@WORT@", funktion + "_wort"), "@PROGRAMM@", Zitat(programm));
  text += "complete -F " + funktion + " " + std::string(programm) + "\n";
  return text;
}

}  // namespace plattform
