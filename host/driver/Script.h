// kvrun's script mode: one call per line through the driver (Pilote.h),
// each line's result printed as "<line>: <result>".
//
// A line is one of:
//   Function(arg, ...)          a language function (the syntax whose
//                               parameters suit the arguments; a
//                               procedure-call form, as SOAPPrepare, takes
//                               its procedure's arguments after its own)
//   new Type                    a new object (the type's constructor)
//   $n.Method(arg, ...)         a method of the object of line n
//   $n.Property                 reads a property
//   $n.Property = arg           writes it through its setter
//   $n.Property := arg          writes it through its direct setter
//   $n.Array[]                  the element count of an array member
//   $n.Array[i]                 element i (from 0)
//   $n.Array[*]                 every element, one per output line; a
//                               cursor (xmlLecteur's Curseur) is only walked
//   $n.Array[*].Property        every element's property, read during the
//                               element's step
//   $n.Array += $m              appends the object of line m; gives the count
//   $n[i]                       element i (from 0) of the language array line
//                               n gave, when it is an object (the driver
//                               keeps each object of an array result)
//   copy $n $m                  the object of line n becomes a copy of line m's
//   reset $n                    the object of line n is reset
//   save $n "file.png"          the Image object of line n written as a PNG file
//   gate $n #p                  property number p of the object with code of
//                               line n, read through the GUI module's gate
//                               (the shop's "ObjGate"); gate NULL #p asks it
//                               of no object
//   gate $n #p = arg            writes it through the gate (an integer, a
//                               real or a text): Vrai or Faux
//   object "NAME"               the object with code the GUI module's gate
//                               finds by that name (its slot 12, as the
//                               virtual machine looks a name up: a window of
//                               the application), or object with code null
//   object $n "NAME"            the same looked up in the object of line n
//                               (a control of a window)
//   column $n [i]               column i (from 0, in creation order) of the
//                               table of line n: the table's interface
//                               (IChampTable, two pointers before the face
//                               the gate's slot 13 hands out) at its slot 230
//                               gives the column's face, whose slot 2 is the
//                               column; object with code null for a number
//                               outside the columns; refused for an object
//                               whose Type (property 2) is not 9
//   sub $n [i]                  the sub-object of index i of the table column
//                               of line n, as the virtual machine makes one
//                               for a subscript: the object-with-code table
//                               of the column's aggregate (the pointer before
//                               its face) at slot 9; the script holds the
//                               reference the cell (or an indexed column's
//                               sibling) comes with and gives it back through
//                               its face when the script goes; an invalid
//                               index answers the module's error; a cell
//                               (a sub line's answer) takes no subscript
//   sub $n [v]                  the same for a control of line n: when
//                               its sub-object operation (slot 30) is 3 the
//                               subscript (a number, or a "text" path) is
//                               handed as a value to slot 32 (a chart's
//                               Graphe[n] gives the language object of
//                               series n), else an index to slot 9
//   error_mode n                the error-handling mode the virtual machine
//                               answers from then on (bit 1: out-of-range
//                               subscripts of lists and tables are taken
//                               permissively, past the end the row to add)
//   release $n                  gives back the object of line n (the
//                               driver's handle, a sub line's reference):
//                               $n is no argument from then on
// The objects of these lines, and a call's object with code (57: the face
// the module hands out, whose slot 2 is the object), serve gate lines, and
// go to functions as their parameters take them (Pilote.h): a control
// (0x2B, 0x2D, 0x7C) or an object with code (0x39).
//   serve "folder"              the compiled elements of a fixture folder
//                               (host/fixtures/kvfixture.py) are served to
//                               the module (HostElementsCompiles.h), and the
//                               event code its side table gives as script
//                               lines is registered; a relative folder is
//                               taken from the current directory; the GUI
//                               module's application object, when it is
//                               loaded, is given the virtual machine (its
//                               LoadVM), so that windows get code contexts
//   word args                   a command the host added (AjouteCommande),
//                               e.g. kvrun's clic "Caption", or its
//                               tape "text" (keys typed into the focused
//                               widget: \t the Tab key, \n the Enter key,
//                               \" and \\ the characters); the command
//                               reads the rest of the line itself
//   code FEN.CONTROL 18         the lines up to "end" are the code of that
//   ...                         object (its full name in the served side
//   end                         table) for that event: not run then, but
//                               each time the module runs the event's code,
//                               each line printed as "  <line>: <result>"
//                               (a side table's lines are labelled
//                               "<full name>:<event>:<k>"); a code line that
//                               fails makes the script fail
// A line starting with "!" expects the call to raise an error, or a host
// command to refuse its line (the line fails when it does not); "#" starts
// a comment; blank lines are skipped.
// Arguments: integers (12, -3, 0x1F), reals (2.5), Vrai / Faux, "wide text",
// a"8-bit text", x"00ff" (binary, hexadecimal bytes), image"file.png" (an
// image memo naming the file), $n (line n's result: its object or its
// value; of a name-and-object pair, the object), NULL. Texts take the
// escapes \t \n \" \\. Dates and times:
//   date"2027-01-31"                     a date (YYYY-MM-DD, year 1 to 9999)
//   heure"13:45", heure"13:45:30.250"    a time of day (HH:MM[:SS[.mmm]],
//                                        1 to 3 digits of a second)
//   dateheure"2027-01-31 13:45:30.250"   a date-time (the date, then a space
//                                        or T and a time; midnight without)
//   duree"01:30:00", duree"-2j 03:00:00.5"   a duration ([-][<days>j ]H:MM
//                                        [:SS[.mmm]]; hours below 24 after
//                                        days)
// A value that is not a valid date, time or duration fails the line. For a
// value of any type (31, 73, a variable list, 0x4A) an integer is a 4-byte
// integer (8) when it fits, else an 8-byte one (9), Vrai and Faux a boolean
// (1); a date is type 24, a time 25, a date-time 26, a duration 27.
//
// A property of type 31 takes any argument but an object or an image; one
// of type 19 (8-bit text) takes a"8-bit text".
//
// Results: (no result), Vrai / Faux, integers, reals, "text", a"8-bit text", x"bytes",
// dates, times, date-times and durations in their literal forms (a
// date-time and a duration also as results 26 and 27),
// any <type>: <content> for a value of any type, image memo "file" or
// image memo, <n> byte(s), object <type> or object null, the GUI module's
// objects by pointer as object with code, break or widget, control, a
// procedure member as procedure (each with " null" for a null pointer), a multiple value as its elements in
// parentheses, ("name", object with code); an error as "error <code>: <message>".
#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/driver/Pilote.h"

namespace kvhost {

// The text without its leading and trailing blanks (spaces, tabs, CR).
std::string sSansBlancs(const std::string& s);

class CScript {
public:
    explicit CScript(CPilote& pilote) : m_pilote(pilote) {}
    // The event code the script registered is withdrawn.
    ~CScript();
    CScript(const CScript&) = delete;
    CScript& operator=(const CScript&) = delete;
    // Runs every line; false when one failed (a line that could not be run,
    // a call that raised an error it was not expected to, or an expected
    // error that did not come).
    bool bExecute(std::istream& in, std::ostream& out);
    // Runs one line (number nLigne, 1-based) and writes its output.
    bool bExecuteLigne(int nLigne, const std::string& sLigne, std::ostream& out);
    // Where event code run outside any line of the script prints (nowhere
    // by default); code run during a line prints with that line.
    void SetSortieCode(std::ostream* pSortie) { m_pSortieCode = pSortie; }
    // A command of the host: a line "sMot args" calls fn with the rest of
    // the line; its result is printed as the line's, its error fails the
    // line (also inside event code).
    using FnCommande = std::function<bool(const std::string& sArguments, std::string& sResultat, std::string& sErreur)>;
    void AjouteCommande(const std::string& sMot, FnCommande fn) { m_commandes[sMot] = std::move(fn); }

private:
    bool _bArgument(const std::string& sTexte, CArgumentPilote& a, std::string& sErreur) const;
    bool _bArguments(const std::string& sListe, std::vector<CArgumentPilote>& args, std::string& sErreur) const;
    std::string _sAffiche(const CResultatPilote& r) const;
    // A "gate" line (after the word): the result or the gate's error in res.
    bool _bLigneGate(const std::string& sReste, CResultatPilote& res, std::string& sErreur);
    // The pointer the gate takes for the result of line n (an object with
    // code or a control): false with a message for any other result.
    bool _bObjetGate(int n, void*& pObjet, std::string& sErreur) const;
    bool _bLigneObjet(const std::string& sReste, CResultatPilote& res, std::string& sErreur);
    bool _bLigneSous(const std::string& sReste, CResultatPilote& res, std::string& sErreur);
    bool _bLigneColonne(const std::string& sReste, CResultatPilote& res, std::string& sErreur);
    bool _bEstTable(void* pObjet) const;
    std::set<int> m_lignesSous;  // the lines that are "sub" lines
    // A "release" line (after the word).
    bool _bLigneLibere(const std::string& sReste, std::string& sErreur);
    std::set<int> m_lignesLiberees;  // lines whose object was released
    // "$n [i]": the gate's pointer of line n and the index.
    bool _bObjetEtIndice(const std::string& sReste, const char* pszForme, int& n, void*& pObjet, int& nIndice,
                         std::string& sErreur) const;
    std::vector<void*> m_sousObjets;  // answered by "sub" lines, each with a reference of the script

    // One line, printed under its label ("<n>" for the script's own lines).
    bool _bExecuteLigne(int nLigne, const std::string& sEtiquette, const std::string& sLigne, std::ostream& out);
    bool _bLigneServe(const std::string& sReste, std::string& sResultat, std::string& sErreur);
    bool _bLigneCode(int nLigne, const std::string& sReste, std::string& sErreur);
    // Event code given as script lines (line number, or 0 for a side
    // table's; label; text), registered for (identity, event).
    using CLignesCode = std::vector<std::pair<int, std::string>>;
    void _EnregistreCode(uint64_t nIdentite, int nEvenement, const std::string& sNom, CLignesCode lignes);
    int _nExecuteCode(const std::string& sNom, int nEvenement, const CLignesCode& lignes);

    CPilote& m_pilote;
    std::map<std::string, FnCommande> m_commandes;
    std::map<int, CResultatPilote> m_resultats;  // by line
    struct CCodeEnCours {
        int nLigne = 0;
        std::string sNom;
        uint64_t nIdentite = 0;
        int nEvenement = 0;
        CLignesCode lignes;
    };
    std::unique_ptr<CCodeEnCours> m_pCode;                // a code block being read
    std::vector<std::pair<uint64_t, int>> m_codes;        // registered
    std::ostream* m_pSortie = nullptr;                    // the output of the line being run
    std::ostream* m_pSortieCode = nullptr;
    int m_nProfondeurCode = 0;                            // event code running now (nested)
    bool m_bEchecCode = false;                            // a code line failed
};

}  // namespace kvhost
