// The file selector on Qt, handed out by the gate (vpiSelecteurFichier): it
// keeps the caller's settings, builds a QFileDialog from them when asked to
// open, runs it modally and answers the chosen paths as one wide string. It
// also exchanges text with the clipboard. GUI thread only; the count alone
// is atomic.
#pragma once
#include <cstdint>

#include "base/abi/ISelecteurFichier.h"
#include "base/platform/KVUnknown.h"
#include "base/strings/Tstring.h"

class QFileDialog;
class QString;
class QStringList;

class CSelecteurFichierQT : public CKVUnknown, public ISelecteurFichier {
public:
    // Count 0: the one who hands it out takes the first reference.
    CSelecteurFichierQT() = default;

    int vAddRef() override { return static_cast<int>(AddRef()); }
    int vRelease() override { return static_cast<int>(dwRelease()); }
    void vSetRepInitial(const wchar_t* psz) override { m_sRepInitial = psz; }
    void vSetFichierDefaut(const wchar_t* psz) override { m_sFichierDefaut = psz; }
    void vSetTitreSelecteur(const wchar_t* psz) override { m_sTitre = psz; }
    void vSetTypesFichiers(const wchar_t* psz) override { m_sTypesFichiers = psz; }
    void vSetExtensionDefaut(const wchar_t* psz) override { m_sExtensionDefaut = psz; }
    void vSetModeSelection(int nMode) override { m_nModeSelection = nMode; }
    void vSetModeRepertoire(int bRepertoire) override { m_bModeRepertoire = bRepertoire; }
    void vSetCommentairesSelecteur(const wchar_t* psz) override { m_sCommentaires = psz; }
    void vSetRepertoireRacine(const wchar_t* psz) override { m_sRepertoireRacine = psz; }
    const wchar_t* vpszOuvre() override;
    int VersPressePapier(const wchar_t* pszTexte) override;
    const wchar_t* pszDepuisPressePapier() override;

    // Applies the settings to a dialog: file mode, accept mode and options,
    // title, directory, default file, default suffix and filters.
    void ConfigureDialogue(QFileDialog& clDialogue) const;

    // The Qt name filters of a types text: entries split at CR LF (a final
    // one dropped), "description<TAB>patterns" or "patterns" alone, the
    // patterns without line feeds, carriage returns or spaces and with ';'
    // turned into spaces, each filter "description (patterns)". Any text
    // gives a list (empty for an empty text).
    static QStringList slFiltresDepuisTypes(const wchar_t* pszTypes);
    // The default suffix of a default extension: the rest after a leading
    // "*.", else the whole text.
    static QString sSuffixeDepuisExtension(const wchar_t* pszExtension);

    // What the settings hold (the dialog reads only some of them).
    const CTString& sGetCommentaires() const { return m_sCommentaires; }
    const CTString& sGetRepertoireRacine() const { return m_sRepertoireRacine; }
    int nGetModeSelection() const { return m_nModeSelection; }
    int bGetModeRepertoire() const { return m_bModeRepertoire; }

private:
    ~CSelecteurFichierQT() override = default;

    CTString m_sResultat;  // the last answer of vpszOuvre or pszDepuisPressePapier
    CTString m_sRepInitial;
    CTString m_sFichierDefaut;
    CTString m_sTitre;
    CTString m_sTypesFichiers;
    CTString m_sExtensionDefaut;
    CTString m_sCommentaires;
    CTString m_sRepertoireRacine;
    int32_t m_nModeSelection = eOUVRE;
    int32_t m_bModeRepertoire = 0;
};
