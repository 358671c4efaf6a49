// kvrun's script lines on the GUI module's Qt application (CCommandesQt),
// added to a script with CScript::AjouteCommande; only kvrun links this file
// (and Qt Widgets): kvdriver stays without Qt.
//
//   clic "Caption"              a left click at the middle of the first
//                               button of that caption
//   clic "FEN.CONTROL"          a left click at the middle of that control
//   clic "FEN.CONTROL" x y      a left click at the point (x, y) of the
//                               control, in its own coordinates (pixels from
//                               its top left corner): a list or table row, a
//                               cell, a tab, a radio option
//   tape "text"                 keys typed into the widget that has the focus:
//                               each character its key (the Qt key code, with
//                               Shift for a capital letter, and its text);
//                               {Name} a named key, {Ctrl+A}, {Shift+Tab},
//                               {Ctrl+Shift+End} a key with modifiers; \t and
//                               \n the Tab and Enter keys; \" \\ \{ \} the
//                               characters
//   texte                       the text the focused line or text edit shows
//   photo "FEN" "file.png"      the picture of an open window (or of one
//   photo "FEN.CONTROL" "f.png" control) as the window shows it, written
//                               as a PNG file (a relative path is taken from
//                               the current directory)
//
// A text of the form WINDOW.CONTROL (names and dots only) names a control
// as the application knows it; any other text of clic is a button's
// caption. Clicks, keys and pictures happen once the window's loop runs (as
// a user's would: the event code that asks for them runs before the window
// is shown), in the order of the lines. A click on a named control and the
// keys go through the window system, as a real mouse and keyboard do: the
// window is made the active one, the widget under the point gets the click
// (and the focus, by its policy), the focus widget of the window the key
// (its shortcuts first). A click on a button found by its caption is given
// to the button alone: the focus stays where it is.
// What the line can check it checks at once (an unknown control, a window
// that is not open, a point outside the control, a key name, a file that
// cannot be written): the line fails with the reason. What fails later (the
// control gone before the loop ran), and what never ran because no window's
// loop ran after the line, bFin reports.
#pragma once
#include <iosfwd>
#include <memory>
#include <string>

class QWidget;

namespace kvhost {

class CPilote;
class CScript;

class CCommandesQt {
public:
    explicit CCommandesQt(CPilote& pilote);
    ~CCommandesQt();
    CCommandesQt(const CCommandesQt&) = delete;
    CCommandesQt& operator=(const CCommandesQt&) = delete;

    // Adds clic, tape, texte and photo to the script.
    void Installe(CScript& script);
    // After the script: one line on out for each posted action that failed
    // when it ran or that never ran; false when there was any.
    bool bFin(std::ostream& out);
    // The objects the GUI module left for its loop to delete (the dialog of
    // a closed window, with its controls) go now, as the virtual machine's
    // loop deletes them: before the module is unloaded.
    static void SupprimeDifferes();

    bool bClic(const std::string& sArguments, std::string& sResultat, std::string& sErreur);
    bool bTape(const std::string& sArguments, std::string& sResultat, std::string& sErreur);
    bool bTexte(const std::string& sArguments, std::string& sResultat, std::string& sErreur);
    bool bPhoto(const std::string& sArguments, std::string& sResultat, std::string& sErreur);

    // The widget of an open window or of its control named "FEN" or
    // "FEN.CONTROL": the GUI module's gate finds the object by name, the
    // module's language function Handle gives its widget.
    QWidget* pWidgetDeNom(const std::string& sNom, std::string& sErreur);

    struct CEtat;

private:
    CPilote& m_pilote;
    std::shared_ptr<CEtat> m_pEtat;
};

}  // namespace kvhost
