// The language's input mask object (MasqueDeSaisie): an object of the
// application holding five procedures of the application's code, given to
// an edit control as its input mask. The object formats nothing itself:
// each keystroke, each entry into the control and each exit is handed to
// the procedure set for it, called back through the virtual machine.
//
// Counted as every module object (count 1 at creation); an edit control
// using it as its mask holds one reference, given back through
// CSaisie::sLibereMasque, never deleted as an owned mask. All calls run on
// the GUI thread; each procedure call opens and closes its own call
// context of the virtual machine.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/abi/IVM.h"
#include "base/masks/Masque.h"
#include "base/objects/ObjetComposante.h"
#include "base/objects/XPtrObjet.h"

class CCtxInfo;
class CObjetAPCode;
class CTString;
class CXError;
class IAppelMethode;
class ITypeDescription;

class CMosaMasqueDeSaisie final : public CObjetComposante, public CMasque {
public:
    // The language class as the module's class table declares it.
    static constexpr int NUMERO_CLASSE = 2366;
    static constexpr const wchar_t* TYPE_CLASSE = L"+:001:5:OBJ:MasqueDeSaisie";
    static constexpr int FAMILLE_CLASSE = 5;
    enum : int {
        PROP_FORMATE_EN_SAISIE = 2367,
        PROP_VALIDE_EN_SAISIE = 2368,
        PROP_VALIDE_EN_SORTIE = 2369,
        PROP_FORMATE_EN_ENTREE = 2370,
        PROP_FORMATE_EN_SORTIE = 2371,
    };
    // The type description the virtual machine registered for the class.
    static ITypeDescription* ms_piType;

    // A new object, count 1, no procedure set.
    static CMosaMasqueDeSaisie* s_pclCreeObjet(CCtxInfo* pclCtx, CXError* pclErreur);

    // ---- Module object ----
    int veGetFamille() override { return FAMILLE_CLASSE; }
    int vnGetTypeAccesseur() override { return 0; }
    size_t __vnGetTailleTotale() override { return sizeof *this; }
    ITypeDescription* vpiGetTypeReel() override { return ms_piType; }
    void* vpGetObjetC() override { return this; }
    IObjetBase* vpiGetObjetBase() override {
        vAddRef();
        return pGetIObjetBase();
    }
    // Copies from the source's object (nothing for another class).
    void vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) override;
    CMosaMasqueDeSaisie* vpclCastToCMosaMasqueDeSaisie() override { return this; }

    // ---- Copy, reset and the five procedures ----
    // Each field takes a reference to the source's procedure.
    void CopieObjet(CCtxInfo* pclCtx, CXError* pclErreur, const CMosaMasqueDeSaisie* pclSource);
    void RAZObjet(CCtxInfo* pclCtx, CXError* pclErreur);
    void _RAZ();
    void SetformateEnSaisie(CCtxInfo* pclCtx, CXError* pclErreur, IAppelMethode* piProcedure);
    void SetformateEnEntree(CCtxInfo* pclCtx, CXError* pclErreur, IAppelMethode* piProcedure);
    void SetformateEnSortie(CCtxInfo* pclCtx, CXError* pclErreur, IAppelMethode* piProcedure);
    void SetvalideEnSaisie(CCtxInfo* pclCtx, CXError* pclErreur, IAppelMethode* piProcedure);
    void SetvalideEnSortie(CCtxInfo* pclCtx, CXError* pclErreur, IAppelMethode* piProcedure);
    // The procedures held (no reference given), null when unset.
    IAppelMethode* piGetformateEnSaisie() const { return m_piFormateEnSaisie.get(); }
    IAppelMethode* piGetformateEnEntree() const { return m_piFormateEnEntree.get(); }
    IAppelMethode* piGetformateEnSortie() const { return m_piFormateEnSortie.get(); }
    IAppelMethode* piGetvalideEnSaisie() const { return m_piValideEnSaisie.get(); }
    IAppelMethode* piGetvalideEnSortie() const { return m_piValideEnSortie.get(); }

    // ---- The mask ----
    // No procedure set.
    bool bEstVide() const override;
    // The text as it is: the object has no display format.
    void Formate(const wchar_t* pszValeur, CTString* psSortie, CObjetAPCode* pclAppelant) const override;
    void FormateEnSaisie(const wchar_t* pszValeur, CTString* psSortie) override;
    void ReFormateLaSaisie(const wchar_t* pszTexte, CTString* psSortie) override;
    // A keystroke: valideEnSaisie judges the text it would give, then
    // formateEnSaisie may rewrite the text and the selection (*pbGere then
    // non-zero). Positions are 0-based; those given and those the
    // procedure hands back are brought within the text, start first.
    bool vbAccepteSaisie(int* pnCaractere, unsigned* pnDebutSel, unsigned* pnFinSel, CTString* psTexte, int* pbGere,
                         CObjetAPCode* pclAppelant) override;
    // formateEnSaisie or valideEnSaisie is set.
    bool vbControleSaisieContinu() const override;
    // Entering and leaving the control: true (and the text in psSortie)
    // when the procedure changed the text it was given.
    bool bFormateEnEntree(const wchar_t* pszTexte, CObjetAPCode* pclAppelant, CTString* psSortie);
    bool bFormateEnSortie(const wchar_t* pszTexte, CObjetAPCode* pclAppelant, CTString* psSortie);
    // The procedure's answer for the text; true when none is set or no call
    // context can be had.
    bool bValideEnSortie(const wchar_t* pszTexte, CObjetAPCode* pclAppelant);

    // The text and caret a keystroke gives: the selection removed, then
    // Backspace (8) removes the character before the caret, any other
    // character is inserted there.
    static void _MajTexteEtSelectionSelonChar(CTString& sTexte, unsigned& nDebut, unsigned& nFin, int nCaractere);

private:
    CMosaMasqueDeSaisie() : CObjetComposante(1) {}
    ~CMosaMasqueDeSaisie() override = default;

    // Calls a procedure with the text by value and answers its boolean
    // result (true without a call context, false when the call fails).
    static bool _bAppelXIMethode_P1Str(IAppelMethode* piProcedure, CObjetAPCode* pclAppelant, const wchar_t* pszTexte);
    // Calls a procedure with the text by reference; *pbModifie set when the
    // procedure assigned it, the text then replaced.
    static void _AppelXIMethode_P1StrInOut(IAppelMethode* piProcedure, CObjetAPCode* pclAppelant, CTString& sTexte,
                                           int* pbModifie);
    bool _bFormateInOut(IAppelMethode* piProcedure, const wchar_t* pszTexte, CObjetAPCode* pclAppelant,
                        CTString* psSortie);

    CXPtrObjet<IAppelMethode> m_piFormateEnSaisie;
    CXPtrObjet<IAppelMethode> m_piFormateEnEntree;
    CXPtrObjet<IAppelMethode> m_piFormateEnSortie;
    CXPtrObjet<IAppelMethode> m_piValideEnSaisie;
    CXPtrObjet<IAppelMethode> m_piValideEnSortie;
};
