// The language object of one line of a list box (the list's name followed
// by a line number in brackets): it holds the list and a line and answers
// the line's properties by reading and changing the list's line record and
// line style.
//
// Line -1 stands for no line: setters do nothing and getters answer 0, false
// or an empty text. LIGNE_A_AJOUTER stands for the line not added yet: the
// first property written through it adds an empty line, which the object
// then stands for; getters answer the neutral values until then. A line the
// list no longer has (deleted since) answers like line -1.
#pragma once
#include <cstdint>
#include <limits>

#include "gui/objet/ObjetAPCodeOBJ.h"

class CChampListe;
class CStyleLigne;

class CLigneListe final : public CObjetAPCodeOBJ {
public:
    // The line not added yet; -1 stands for no line.
    static constexpr int64_t LIGNE_A_AJOUTER = std::numeric_limits<int64_t>::max();
    static constexpr int nID_OBJET = 52;
    static constexpr int nNOM_TYPE = 742;

    // Holds one reference on the list, so that the object never outlives it.
    CLigneListe(CChampListe* pclListe, int64_t llLigne);
    ~CLigneListe() override;
    CLigneListe(const CLigneListe&) = delete;
    CLigneListe& operator=(const CLigneListe&) = delete;
    // The factory entry (type 52): an object without list on line 0; 0.
    static int32_t hResCreateInstance(void** ppObjet);

    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return nID_OBJET; }
    int _nvGetNomTypeID() override { return nNOM_TYPE; }
    // The list's machine and database context.
    IVM* piGetVM() override;
    INQContextExtended* pclGetNQContext() override;
    CChampListe* pclGetListe() const { return m_pclListe; }
    int64_t llGetLigne() const { return m_llLigne; }
    // Whether the object stands for a line the list has.
    bool bLigneExiste() const;

    // ---- Values ----
    // The line's value; an empty text for no line, the line not added yet
    // or a line the list does not have (8-bit in compatibility mode).
    void vxGetPropIPile_Valeur(INiveauPile* piNiveau) override;
    // The value's text replaces the line's text.
    void xSet_PropValeur(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropValeurAffichee(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropValeurInitiale(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropValeurMemorisee(CAny* pclResultat, const STProp* pstProp) override;
    // "LIST[n]": the list's language name (a combo's for its drop-down) and
    // the line numbered from 1.
    void xGet_PropNom(CAny* pclResultat, const STProp* pstProp) override;

    // ---- State, visibility, selection ----
    // 4 greyed, 5 inactive, else 0; writing 4 or 5 sets that flag alone,
    // any other value clears both.
    int vnGetProp_Etat() override;
    void xSet_PropEtat(const CAny& clValeur, const STProp* pstProp) override;
    // True in state 4; true writes state 4, false state 0.
    void xGet_PropGrise(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropGrise(const CAny& clValeur, const STProp* pstProp) override;
    bool vbGetProp_Visible() override;
    void xSet_PropVisible(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropSelectionnee(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropSelectionnee(const CAny& clValeur, const STProp* pstProp) override;

    // ---- Look (the line's own style, made on first write) ----
    // In language units; the list's default line height without a style.
    int vnGetProp_Hauteur() override;
    void xSet_PropHauteur(const CAny& clValeur, const STProp* pstProp) override;
    // -3 written means the list's default colour.
    void xGet_PropCouleur(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropCouleur(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropCouleurFond(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropCouleurFond(const CAny& clValeur, const STProp* pstProp) override;
    // Both captions of the line style; the colour too unless 0xFBADC0DE.
    void vSetFont(const CLogFont96& stLogFont, uint32_t clCouleur) override;
    CPolice* vpclGetGetPolice() override;

private:
    // Before a write: false for no line; the line not added yet is added
    // (an empty text) and the object takes its number; false when the list
    // has no such line (deleted, or the add failed).
    bool _bPrepareEcriture();
    // The line's own style, null when it has none (or no line).
    CStyleLigne* _pclStyleLigne() const;
    // The list's own line style, null without style.
    CStyleLigne* _pclStyleLigneListe() const;
    // A text result in the list's compatibility mode.
    void _CompatAnsi(CAny* pclValeur) const;

    CChampListe* m_pclListe;  // one reference
    int64_t m_llLigne;
};
