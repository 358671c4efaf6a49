// Generalised links: one binding text that names either an item of a data
// file (a data link, CLienNQ) or a member of a dynamic object (a text that
// starts with ":", served by a value binding of the component runtime,
// CObjetCible). Each operation looks at the text and picks the mechanism.
//
//   CLienGeneraliseBase     the text and the data link;
//   CLienGeneraliseSimple   plus the value binding: the binding of a control
//                           (initialisation, transfers both ways, arrays of
//                           elements, the alias form "ALIAS=FILE");
//   CLienGeneralise         the three parts as the filling of lists from
//                           dynamic objects uses them.
#pragma once
#include <cstdint>

#include "base/objects/ObjetCible.h"
#include "base/strings/Tstring.h"
#include "gui/lien/LienNQ.h"

class CAny;
class CObjetAPCodeOBJ;
class CXError;
class IObjetBase;
class INQContextExtended;
class IVM;
struct tagSIZE;

// The value binding held by a generalised link. It lives inside the link
// (its count is not used: it answers 1 and is never deleted through it);
// towards the virtual machine it stands for its owner, the control, and it
// keeps the source text it was declared with.
class CCibleLienGeneralise final : public CObjetCible {
public:
    // Bit of the binding word that the binding sets for a member it reads
    // directly (a simple binding).
    static constexpr uint32_t LIAISON_SIMPLE = 0x1;

    CCibleLienGeneralise() = default;
    int vAddRef() override { return 1; }
    int vRelease() override { return 1; }
    // The owner, with one more reference; null without one.
    IObjetBase* vpiGetObjetBase() override;

    void SetProprietaire(CObjetAPCodeOBJ* pclChamp) { m_pclProprietaire = pclChamp; }
    CObjetAPCodeOBJ* pclGetProprietaire() const { return m_pclProprietaire; }
    const CTString& sGetSource() const { return m_sSource; }
    void SetSource(const wchar_t* psz) { m_sSource = psz; }
    bool bLienSimple() const { return (dwGetMotLiaison() & LIAISON_SIMPLE) != 0; }

private:
    CObjetAPCodeOBJ* m_pclProprietaire = nullptr;  // not counted
    CTString m_sSource;
};

class CLienGeneraliseBase {
public:
    // The data link serves the property (1: the value).
    explicit CLienGeneraliseBase(EPropriete ePropriete = 1) : m_clLienNQ(ePropriete) {}
    CLienGeneraliseBase(const CLienGeneraliseBase&) = delete;
    CLienGeneraliseBase& operator=(const CLienGeneraliseBase&) = delete;

    // The text names a member of a dynamic object (starts with ":").
    static bool s_bEstNomRubMosa(const wchar_t* pszTexte);
    // A ":" text: true, nothing done; otherwise the data link parses the text.
    bool bInitPourExec(CObjetAPCodeOBJ* pclChamp, CXError* pclErreur);
    // As bInitPourExec, and true without parsing when the data link already
    // names a file.
    bool bInitPourEdition(CObjetAPCodeOBJ* pclChamp, CXError* pclErreur);
    // The data link parses the text.
    bool _bInitPourExecNQ(CObjetAPCodeOBJ* pclChamp, CXError* pclErreur);
    // Whether the ":" text is bound to the source: the source (its own ":"
    // kept when it has one, else compared with the text after ":") equals
    // the whole text (bEntier, equal lengths) or begins it, followed by "."
    // or ":". Case and accents ignored. False for an empty source or a text
    // without ":".
    static bool _bEstLienMOSASurSource(const wchar_t* pszTexte, const wchar_t* pszSource, bool bEntier);
    // Whether the text is a data link whose primary file is the file
    // (ignoring case); false for a ":" text.
    bool _bEstLienNQSurFichier(const wchar_t* pszTexte, const wchar_t* pszFichier) const;
    // The data link shows the item: "FILE.ITEM" when the item has no "." and
    // a file is given, else the item text alone.
    void _SetRubriqueAffichageNQ(const wchar_t* pszFichier, CObjetAPCodeOBJ* pclChamp, const wchar_t* pszRubrique);

    const CTString& sGetTexte() const { return m_sTexte; }
    CLienNQ& rclGetLienNQ() { return m_clLienNQ; }
    const CLienNQ& rclGetLienNQ() const { return m_clLienNQ; }

protected:
    bool _bAvecFichierNQ() const { return m_clLienNQ.stGetPrimaire().m_sFichier.nTaille() != 0; }

    CTString m_sTexte;
    CLienNQ m_clLienNQ;
};

class CLienGeneraliseSimple : public CLienGeneraliseBase {
public:
    explicit CLienGeneraliseSimple(EPropriete ePropriete = 1) : CLienGeneraliseBase(ePropriete) {}

    // The text is first refreshed from the binding's source text, then the
    // base operation runs.
    bool bInitPourExec(CObjetAPCodeOBJ* pclChamp, CXError* pclErreur);
    bool bInitPourEdition(CObjetAPCodeOBJ* pclChamp, CXError* pclErreur);
    // Binds a ":" text to its dynamic-object source, the control as owner
    // (the name of the data link's property added after a TAB when it is
    // not the value). True at once with option bit 0x4 or for another text.
    bool bInitPourExecMOSA(CObjetAPCodeOBJ* pclChamp, CXError* pclErreur);
    // Source to control and back: the binding for a ":" text, else the
    // data link (always true).
    bool bSourceVersCible(CObjetAPCodeOBJ* pclChamp, INQContextExtended* piContexte, CXError* pclErreur);
    bool bCibleVersSource(CObjetAPCodeOBJ* pclChamp, CXError* pclErreur);
    // The same for the nNombre elements of a control (1: the single form).
    bool bSourceVersCibleTableau(CObjetAPCodeOBJ* pclChamp, int nNombre, INQContextExtended* piContexte,
                                 CXError* pclErreur);
    bool bCibleVersSourceTableau(CObjetAPCodeOBJ* pclChamp, int nNombre, CXError* pclErreur);
    // A ":" text binds again; otherwise the text is refreshed and parsed.
    bool bResetLien(CObjetAPCodeOBJ* pclChamp, CXError* pclErreur);
    // A new binding text.
    bool bSetLien(CObjetAPCodeOBJ* pclChamp, const wchar_t* pszTexte, CXError* pclErreur);
    // A non-empty text that is not a ":" text.
    bool bAvecLienNQ() const;
    // "ALIAS=FILE": the data link on FILE reads the alias in its place;
    // a text without "=" is bSetLien.
    bool bSetLienAlias(CObjetAPCodeOBJ* pclChamp, const wchar_t* pszTexte, CXError* pclErreur);

    CCibleLienGeneralise& rclGetCible() { return m_clCible; }

protected:
    bool _bSourceVersCibleMOSATableau(CObjetAPCodeOBJ* pclChamp, int nNombre, CXError* pclErreur);
    bool _bCibleVersSourceMOSATableau(CObjetAPCodeOBJ* pclChamp, int nNombre, CXError* pclErreur);
    // The binding text from the binding's source text, when it has one.
    void _RafraichitTexte();

    CCibleLienGeneralise m_clCible;
};

class CLienGeneralise : public CLienGeneraliseBase {
public:
    explicit CLienGeneralise(EPropriete ePropriete = 1) : CLienGeneraliseBase(ePropriete) {}

    // The link names something: a ":" text, or a data link with a file.
    bool bExiste() const;
    // The item's value through the data link's chain (true without reading
    // when the link names no file); a memo image read with a size given
    // becomes an image buffer of that size. The browsed file is left on its
    // record.
    bool bLitValeurRubNQ(CObjetAPCodeOBJ* pclChamp, INQContextExtended* piContexte, const tagSIZE* pstTaille,
                         CAny* pclValeur);
    // Binds the member named by the text within the object, the control as
    // owner; true for an empty text.
    bool bInitLienAvantRemplissageMosa(IObjetBase* piObjet, CObjetAPCodeOBJ* pclChamp, const wchar_t* pszNom,
                                       CXError* pclErreur);
    bool bLienMosaSimple() const { return m_clCible.bLienSimple(); }
    void TermApresRemplissageMosa() { m_clCible.SupprimeLiaison(); }
    // The member's value read from the object for a simple binding; true
    // without reading for an empty text or a binding that is not simple.
    bool bLitDataLienMosa_Simple(CAny* pclValeur, IObjetBase* piObjet, CXError* pclErreur);
    // The text of the item shown; an empty text empties the link's text.
    void SetRubriqueAffichage(const wchar_t* pszFichier, CObjetAPCodeOBJ* pclChamp, const wchar_t* pszTexte);
    // The browsed file is renamed (or its dynamic-object source).
    void ChangeFichierParcourt(const wchar_t* pszAncien, const wchar_t* pszNouveau, CObjetAPCodeOBJ* pclChamp);

    CCibleLienGeneralise& rclGetCible() { return m_clCible; }

    // The conversion of a memo image into an image buffer (the shared
    // table logic's, installed by it; without it a memo stays a memo).
    using PFN_MEMOVERSBUFFER = bool (*)(CAny& clValeur, const tagSIZE& stTaille, IVM* piVM, uint32_t nFlags,
                                        int eMode);
    static void s_SetMemoVersBuffer(PFN_MEMOVERSBUFFER pfn);
    // The image format asked of the conversion.
    static constexpr int MODE_MEMO_IMAGE = 6;

private:
    CCibleLienGeneralise m_clCible;
};
