// A custom total formula of a table column: three procedures of the
// application (start, step, end) that compute the value of one of the
// custom totals rows (operations 5 to 9). The procedures are named in the
// column's record and resolved by name through the column's virtual
// machine on first use; each step is one call of its procedure.
#pragma once
#include <cstdint>

#include "base/objects/AddRefRelease.h"
#include "base/strings/Tstring.h"

class CAny;
class CColonneDeTable;
class CKVBuffer;
class IAppelMethode;

// A custom computation as the totals see it, by slot; the object counts
// its references and destroys itself at 0.
class IPourCalculPerso {
public:
    // The accumulator starts (the 4-byte integer 0, then the column's zero),
    // then the start procedure's answer when there is one.
    virtual void vInitCalCul(CAny* pclAccumulateur) = 0;
    // The step procedure with the accumulator and the row's value.
    virtual void vItereCalcul(CAny* pclAccumulateur, const CAny& clValeur) = 0;
    // The end procedure with the accumulator.
    virtual void vTermineCalCul(CAny* pclAccumulateur) = 0;
    virtual int32_t AddRef() = 0;
    virtual int32_t Release() = 0;

protected:
    ~IPourCalculPerso() = default;
};

class CPourCalculPersoCol final : public CImplAddRefRelease<IPourCalculPerso> {
public:
    // Empty, for reading from the column's record.
    explicit CPourCalculPersoCol(CColonneDeTable* pclColonne);
    // From the three procedure names (any may be null or empty).
    CPourCalculPersoCol(CColonneDeTable* pclColonne, const wchar_t* pszInit, const wchar_t* pszItere,
                        const wchar_t* pszFin);
    // From three procedure handles; each given one takes a reference.
    CPourCalculPersoCol(CColonneDeTable* pclColonne, IAppelMethode* piInit, IAppelMethode* piItere,
                        IAppelMethode* piFin);
    CPourCalculPersoCol(const CPourCalculPersoCol&) = delete;
    CPourCalculPersoCol& operator=(const CPourCalculPersoCol&) = delete;

    void vInitCalCul(CAny* pclAccumulateur) override;
    void vItereCalcul(CAny* pclAccumulateur, const CAny& clValeur) override;
    void vTermineCalCul(CAny* pclAccumulateur) override;

    // The record: a 32-bit word (written 0, skipped on reading), then the
    // three names as stored strings. A record cut short raises 10011 with
    // the reader at the buffer's end; the names change only when all three
    // were read.
    void Serialise(CKVBuffer& clBuffer) const;
    void Deserialise(CKVBuffer& clBuffer);

    const CTString& sGetNomInit() const { return m_sInit; }
    const CTString& sGetNomItere() const { return m_sItere; }
    const CTString& sGetNomFin() const { return m_sFin; }
    CColonneDeTable* pclGetColonne() const { return m_pclColonne; }
    // The column goes away before the formula (it was handed out).
    void OublieColonne() { m_pclColonne = nullptr; }

    // The procedure of that name through the column's virtual machine, with
    // one reference; null without a machine or a procedure.
    IAppelMethode* _piRechAppelProcedure(const CTString& sNom);
    // When no step handle is held and the step has a name, the three names
    // are resolved and replace the three handles.
    void _InitIAppelMethodFromName();

private:
    ~CPourCalculPersoCol() override;
    // Runs the procedure with the column as the calling object and the
    // given parameters; its answer goes into the result.
    void _AppelCodeKL(IAppelMethode* piProcedure, int nNbParametre, const CAny* pclParam1, const CAny* pclParam2,
                      CAny* pclResultat);
    static void _Remplace(IAppelMethode*& piCible, IAppelMethode* piNouveau);

    CColonneDeTable* m_pclColonne = nullptr;  // not owned
    IAppelMethode* m_piInit = nullptr;        // counted, each may be null
    IAppelMethode* m_piItere = nullptr;
    IAppelMethode* m_piFin = nullptr;
    CTString m_sInit;
    CTString m_sItere;
    CTString m_sFin;
};
