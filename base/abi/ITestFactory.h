// The automated-test player and recorder of the application (`ITestFactory`),
// the GUI module's own hook: installed in the application object, it is
// asked first by every synchronous message box and told of window openings
// and closings, of chosen menu options and of the window `Utilise` keeps.
// Not counted: the application keeps it as given, the installer owns it.
//
// Used by position: the order of the operations is chosen once, here.
// Windows and owners are passed as the module's own pointers, which the
// factory only hands back or compares.
#pragma once
#include <cstdint>

class IVM;

class ITestFactory {
public:
    // 0: a synchronous message box is about to show: its type (the box's
    // type word; for a question -1 without an input variable, -2 with one),
    // the virtual machine of the current call and the owner window (or
    // null). True with the answer in *pnReponse: the box is not shown and
    // that answer is returned; false lets the box show. May throw a CXError,
    // which the module raises into the virtual machine, then returning
    // *pnReponse.
    virtual int bRepondMessageBox(int nType, IVM* piVM, void* pFenProprietaire, int* pnReponse) = 0;
    // 1: a window was opened and given its code context: the window and its
    // opening mode.
    virtual void FenetreOuverte(void* pFenetre, int nModeOuverture) = 0;
    // 2: true when windows are not to restore their saved placement.
    virtual int bSansRestauration() = 0;
    // 3: a window is closing: its interface.
    virtual void FenetreFermee(void* piFenetre) = 0;
    // 4: a menu option was chosen: its 16-bit identifier and its name.
    virtual void OptionChoisie(int nIdOption, const wchar_t* pszNom) = 0;
    // 5: `Utilise` replaces every open window by the window of that name.
    virtual void FenetreUtilisee(const wchar_t* pszNom) = 0;
    // 6: true while a test is being played: the application then switches
    // off the automatic features that would get in its way.
    virtual int bEstActif() = 0;
    // 7: a synchronous message box it did not answer was shown: its type
    // (as for slot 0) and the answer it gave (-1: it could not be shown).
    virtual void MessageBoxAffichee(int nType, int nReponse) = 0;

protected:
    ~ITestFactory() = default;
};
