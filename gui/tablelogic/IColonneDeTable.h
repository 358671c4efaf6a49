// The interface of a table column or attribute as other modules and the
// virtual machine hold it (IColonneDeTable), and its aggregate
// (CIColonneDeTable). The interface is the object-with-code table
// (IObjetAPCodeOBJTable, slots 0 to 101) followed by the column's slots;
// like the other interfaces it is pure, without data, and slot order is
// part of it (callers built elsewhere call by position): the reserved
// slots keep their places. The aggregate's two destructor forms follow the
// column's slots.
//
// The aggregate holds only its column (not counted, not owned); AddRef and
// Release count the column, DestroyAgregat frees the aggregate only. Every
// slot calls the column's operation of the same name, except the title
// (the column's title text), the kind (the column's edit-control kind) and
// the flags the column keeps as plain members, read or written directly.
#pragma once
#include <cstdint>

#include "gui/objet/CIObjetAPCodeOBJTableT.h"
#include "gui/objet/IObjetAPCode.h"
#include "gui/tablelogic/ColonneDeTable.h"

class CSimpleBuffer;

class IColonneDeTable : public IObjetAPCodeOBJTable {
public:
    virtual int nGetLargeurCol() = 0;  // 102
    virtual void SetLargeurColKV(int nLargeur) = 0;
    virtual int bIsVisible() = 0;
    virtual const wchar_t* pszGetTitre() = 0;
    virtual void SetTitre(const wchar_t* psz) = 0;
    virtual int nGetType() = 0;
    virtual int bGetEstTriable() = 0;
    virtual void SetEstTriable(int b) = 0;
    virtual int bGetSaisissable() = 0;
    virtual void SetSaisissable(int b) = 0;
    virtual int bGetFixeeAGauche() = 0;
    virtual void SetFixeeAGauche(int b) = 0;
    virtual void xToBuffer(CSimpleBuffer* pclSortie) = 0;
    virtual void xFromBuffer(CSimpleBuffer* pclEntree) = 0;
    virtual void* pIGetCellule(int64_t nLigne) = 0;
    virtual int bGetAjustable() = 0;
    virtual void SetAjustable(int b) = 0;
    virtual int bGetDeplacable() = 0;
    virtual void SetDeplacable(int b) = 0;
    virtual int eGetVisibiliteBtnCombo() = 0;
    virtual void SetVisibiliteBtnCombo(int e) = 0;
    virtual int bMultiligne() = 0;
    virtual void SetMultiligne(int b) = 0;
    virtual int bGetRecherchable() = 0;
    virtual void SetRecherchable(int b) = 0;
    virtual void* pIGetStyleImage() = 0;
    virtual int eGetVAlign() = 0;
    virtual void SetVAlign(int e) = 0;
    virtual int nGetNumHelp() = 0;
    virtual void SetNumHelp(int n) = 0;
    virtual void SetIDCode(uint64_t qwID) = 0;
    virtual void SetOperationAutomatique(int nOperation, int bActive) = 0;
    virtual int bGetOperationAutomatique(int nOperation) = 0;
    virtual void SetRetourAutoALaLigneHorsEdition(int b) = 0;
    virtual int bGetRetourAutoALaLigneHorsEdition() = 0;
    virtual void* PIGetCellule() = 0;
    virtual void* pIGetStyleImageFond() = 0;
    virtual void* piGetColonneDeTableConteneur() = 0;
    virtual void SetLargeurEd(int nLargeur, int nFlags) = 0;
    virtual void* piGetMiseEnFormeConditonnelle() = 0;
    virtual int vnGetLargeurHierarchieEd() = 0;
    virtual int bGetVideSiNull() = 0;
    virtual int VisiteToutFormulePerso(CColonneDeTable::IVisiteurFormule* piVisiteur) = 0;
    virtual void AjouteFormulePerso(const wchar_t* pszInit, const wchar_t* pszItere, const wchar_t* pszFin) = 0;
    virtual void SupprimeToutFormulePerso() = 0;
    virtual int bPourCalculEvolutionPeriode() = 0;
    virtual int bStyleColonneAvecSurcharge() = 0;
    virtual void* piGetSurchargeStyleColonne() = 0;
    virtual void onModifStyleEd() = 0;
    virtual void Reserved_COL11() = 0;
    virtual void Reserved_COL12() = 0;

protected:
    ~IColonneDeTable() = default;
};

class CIColonneDeTable final : public CIObjetAPCodeOBJTableT<IColonneDeTable, CIColonneDeTable> {
public:
    explicit CIColonneDeTable(CColonneDeTable* pclColonne);
    ~CIColonneDeTable() override;
    CIColonneDeTable(const CIColonneDeTable&) = delete;
    CIColonneDeTable& operator=(const CIColonneDeTable&) = delete;

    CColonneDeTable* pclGetColonne() const { return m_pclColonne; }

    int nGetLargeurCol() override;
    void SetLargeurColKV(int nLargeur) override;
    int bIsVisible() override;
    const wchar_t* pszGetTitre() override;
    void SetTitre(const wchar_t* psz) override;
    int nGetType() override;
    int bGetEstTriable() override;
    void SetEstTriable(int b) override;
    int bGetSaisissable() override;
    void SetSaisissable(int b) override;
    int bGetFixeeAGauche() override;
    void SetFixeeAGauche(int b) override;
    void xToBuffer(CSimpleBuffer* pclSortie) override;
    void xFromBuffer(CSimpleBuffer* pclEntree) override;
    void* pIGetCellule(int64_t nLigne) override;
    int bGetAjustable() override;
    void SetAjustable(int b) override;
    int bGetDeplacable() override;
    void SetDeplacable(int b) override;
    int eGetVisibiliteBtnCombo() override;
    void SetVisibiliteBtnCombo(int e) override;
    int bMultiligne() override;
    void SetMultiligne(int b) override;
    int bGetRecherchable() override;
    void SetRecherchable(int b) override;
    void* pIGetStyleImage() override { return nullptr; }
    int eGetVAlign() override;
    void SetVAlign(int e) override;
    int nGetNumHelp() override;
    void SetNumHelp(int n) override;
    void SetIDCode(uint64_t qwID) override;
    void SetOperationAutomatique(int nOperation, int bActive) override;
    int bGetOperationAutomatique(int nOperation) override;
    void SetRetourAutoALaLigneHorsEdition(int b) override;
    int bGetRetourAutoALaLigneHorsEdition() override;
    void* PIGetCellule() override;
    void* pIGetStyleImageFond() override { return nullptr; }
    void* piGetColonneDeTableConteneur() override;
    void SetLargeurEd(int nLargeur, int nFlags) override;
    void* piGetMiseEnFormeConditonnelle() override;
    int vnGetLargeurHierarchieEd() override;
    int bGetVideSiNull() override { return 0; }
    int VisiteToutFormulePerso(CColonneDeTable::IVisiteurFormule* piVisiteur) override;
    void AjouteFormulePerso(const wchar_t* pszInit, const wchar_t* pszItere, const wchar_t* pszFin) override;
    void SupprimeToutFormulePerso() override;
    int bPourCalculEvolutionPeriode() override { return 0; }
    int bStyleColonneAvecSurcharge() override;
    void* piGetSurchargeStyleColonne() override;
    void onModifStyleEd() override {}
    void Reserved_COL11() override {}
    void Reserved_COL12() override {}

private:
    friend class CIObjetAPCodeOBJTableT<IColonneDeTable, CIColonneDeTable>;
    CObjetAPCodeOBJ* pclObjet() const { return m_pclColonne; }

    CColonneDeTable* m_pclColonne;
};
