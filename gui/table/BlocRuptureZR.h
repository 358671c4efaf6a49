// A break of a table or a looper: a block of two parts, the header shown
// above the first row of a group and the footer below its last row, each a
// small container of controls with its height and background. This holds
// what the table's record needs of them: the parts, their flags and their
// records; their drawing, events and language properties come with the
// breaks' own facet.
#pragma once
#include <cstdint>

#include "base/gdi/Couleur.h"
#include "base/strings/Tstring.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/habillage/CadreLibelle.h"

class CBlocRuptureZR;
class CChampTable;
class CFenPrincipale;
class CKVBuffer;
struct COptionsDeserializeObj;
struct COptionsSerializeObj;

// One part of a break (header or footer).
class CRuptureZR : public CConteneurChamp {
public:
    static constexpr int32_t VERSION = 1005;
    static constexpr unsigned VERSION_MIN = 1001;
    static constexpr unsigned VERSION_MAX = 1100;
    static constexpr int HAUTEUR_DEFAUT = 24;

    CRuptureZR();
    ~CRuptureZR() override;

    void Init(CBlocRuptureZR* pclBloc, bool bHaut, int nIndice);
    void SetTable(CChampTable* pclTable) { m_pclTable = pclTable; }
    // The deepest nesting of break parts inside one description (a part's
    // controls may hold a table whose breaks hold controls again): a
    // deeper record raises 10011.
    static constexpr int PROFONDEUR_MAX = 32;
    CChampTable* pclGetTable() const { return m_pclTable; }
    bool bEstHaut() const { return m_bHaut != 0; }
    int nGetIndiceRupture() const { return m_nIndice; }
    int nGetHauteurAPI() const { return m_nHauteur; }
    void SetHauteurAPI(int n) { m_nHauteur = n; }
    CCouleur clGetCouleurFond() const { return m_clCadre.clGetCouleurFond(); }
    const wchar_t* pszGetNom() const { return m_sNom.pszGet() ? m_sNom.pszGet() : L""; }
    uint64_t qwGetID() const { return m_qwID; }
    bool bGetHautToujoursVisible() const { return m_bHautToujoursVisible != 0; }
    void SetHautToujoursVisible(bool b) { m_bHautToujoursVisible = b; }
    static int eGetIdType() { return 65; }

    // The part's record: version (1005 written, 1001 to 1100 read), the
    // name and the identity unless the mode is 1, the controls' container
    // stream, the height, the background colour, (1002: the frame), a size
    // from its own first byte, (1003 with a size of 36: a bare frame,
    // dropped; 1003 otherwise, 1004 and later: the frame), from 1005 the
    // always-visible flag. The size check closes the record.
    void _vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) const;
    void _vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions);
    // Runs the part's initialisation code (event 14) through its table's
    // virtual machine, the part's identity naming the code.
    void ExecutePCodeInit();

    // The container's questions: a part shows with its table.
    bool bIsVisible() override { return true; }
    void vConvertPointClientConteneurVersClientConteneurParent(tagPOINT*) override {}
    uint32_t vclGetcouleurTexteAuto() override { return 0xFF000000u; }
    CRuptureZR* vpclCastTSRuptureZR() override { return this; }

private:
    CChampTable* m_pclTable = nullptr;
    CBlocRuptureZR* m_pclBloc = nullptr;
    int32_t m_bHaut = 1;
    int32_t m_nIndice = -1;
    int32_t m_nHauteur = HAUTEUR_DEFAUT;
    // The style's frame: background colour and image.
    CCadreLibelle m_clCadre;
    int32_t m_bHautToujoursVisible = 0;
    CTString m_sNom;
    uint64_t m_qwID = 0;
};

// One break level: its header and footer and the value that groups rows.
class CBlocRuptureZR {
public:
    CBlocRuptureZR(CChampTable* pclTable, int nIndice);
    ~CBlocRuptureZR();
    CBlocRuptureZR(const CBlocRuptureZR&) = delete;
    CBlocRuptureZR& operator=(const CBlocRuptureZR&) = delete;

    // Counted references (the table's array holds one).
    void AddRef() { ++m_nRef; }
    int nRelease();

    static int nGetIDObjet() { return 71; }
    CRuptureZR& clGetHaut() { return *m_pclHaut; }
    CRuptureZR& clGetBas() { return *m_pclBas; }
    bool bHautVisible() const { return m_bHautVisible != 0; }
    bool bBasVisible() const { return m_bBasVisible != 0; }
    bool bHautVisibleInitial() const { return m_bHautVisibleInitial != 0; }
    bool bBasVisibleInitial() const { return m_bBasVisibleInitial != 0; }
    const wchar_t* pszGetRubrique() const { return m_sRubrique.pszGet() ? m_sRubrique.pszGet() : L""; }
    int nGetNumColOuAttRupture() const { return m_nNumColOuAtt; }
    int nGetNumColOuAttRuptureEffectif() const;
    void SetNumColOuAttRuptureEffectif(int n) { m_nNumColOuAttEffectif = n; }
    // The grouping column was deleted: the break groups by none (neither
    // the declared number nor the effective one is left to fall back on).
    void PerdNumColOuAttRupture() { m_nNumColOuAtt = m_nNumColOuAttEffectif = -1; }
    CChampTable* pclGetTable() const { return m_pclTable; }
    // The owning table, handed to both parts (null: the table is gone).
    void SetTable(CChampTable* pclTable);
    // Both parts' controls get the main window.
    void SetFenetrePrincipale(CFenPrincipale* pclFen);
    // Both parts' controls join (or leave) the container's name search.
    void DeclareDansConteneur(CConteneurChamp* pclConteneur, bool bAjoute);
    // Term of both parts.
    void Term();
    // The initialisation code of the header, then of the footer.
    void ExecutePCodeInitRupture();
    // Nothing to migrate on this platform.
    void MigreHauteurV20(CChampTable*) {}

    // The block record: a size from its own first byte (patched), the two
    // shown-at-start flags, the header's and the footer's records, the
    // break item's name, the column or attribute number. Reading sets the
    // shown flags from the at-start ones; the size check closes it.
    void SerialiseBR(CKVBuffer& clBuffer, int nVersion, const COptionsSerializeObj& clOptions) const;
    void DeserialiseBR(CKVBuffer& clBuffer, int nVersion, const COptionsDeserializeObj& clOptions);

private:
    int m_nRef = 1;
    CRuptureZR* m_pclHaut = nullptr;
    int32_t m_bHautVisible = 1;
    CRuptureZR* m_pclBas = nullptr;
    int32_t m_bBasVisible = 1;
    CTString m_sRubrique;
    int32_t m_nNumColOuAtt = -1;
    int32_t m_bHautVisibleInitial = 1;
    int32_t m_bBasVisibleInitial = 1;
    CChampTable* m_pclTable = nullptr;
    int32_t m_nNumColOuAttEffectif = -1;
};
