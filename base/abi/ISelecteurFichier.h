// The file selector that the GUI module's gate hands out
// (IObjGate::vpiSelecteurFichier): the language's file and directory
// selection dialogs, and any module that must let the user pick a file, set
// its settings, open it and read back the chosen path or paths as one wide
// string. It also exchanges text with the clipboard. Counted: the caller
// holds the reference it was given and drops it with vRelease. The slot
// order is fixed; there is no destructor slot.
#pragma once

class ISelecteurFichier {
public:
    // Bits of the selection mode (vSetModeSelection).
    enum : int {
        eSAUVE = 0x01,            // save dialog; without eAVERTIT_ECRASE no overwrite question
        eOUVRE = 0x02,            // open dialog
        eAVERTIT_ECRASE = 0x04,   // with eSAUVE: ask before overwriting; with eOUVRE: one existing file
        eMULTI = 0x10,            // several existing files
    };

    // 0: one more reference; the new count.
    virtual int vAddRef() = 0;
    // 1: one reference less; the selector is deleted when the count reaches
    // 0. The new count.
    virtual int vRelease() = 0;
    // 2 to 6: the settings, each copied (null is the empty text).
    virtual void vSetRepInitial(const wchar_t* pszRep) = 0;
    virtual void vSetFichierDefaut(const wchar_t* pszFichier) = 0;
    virtual void vSetTitreSelecteur(const wchar_t* pszTitre) = 0;
    // Entries separated by CR LF, each "description<TAB>patterns" or
    // "patterns"; patterns separated by ';'.
    virtual void vSetTypesFichiers(const wchar_t* pszTypes) = 0;
    // "*.ext" or "ext".
    virtual void vSetExtensionDefaut(const wchar_t* pszExtension) = 0;
    // 7: the bits above (2 at construction).
    virtual void vSetModeSelection(int nMode) = 0;
    // 8: non-zero chooses a directory (the selection mode is then ignored).
    virtual void vSetModeRepertoire(int bRepertoire) = 0;
    // 9, 10: kept; no dialog of this platform shows them.
    virtual void vSetCommentairesSelecteur(const wchar_t* pszCommentaires) = 0;
    virtual void vSetRepertoireRacine(const wchar_t* pszRacine) = 0;
    // 11: runs the dialog modally: the chosen paths joined by CR LF (none
    // after the last), or "" when cancelled. Valid until the next call of
    // 11 or 13, or the selector's end.
    virtual const wchar_t* vpszOuvre() = 0;
    // 12: puts the text on the clipboard; 1.
    virtual int VersPressePapier(const wchar_t* pszTexte) = 0;
    // 13: the clipboard's text (valid as for 11).
    virtual const wchar_t* pszDepuisPressePapier() = 0;

protected:
    ~ISelecteurFichier() = default;
};
