// CFonctionDatePart, the node of DATEADD, DATEDIFF, DATEDIFF_BIG and
// DATEPART: functions whose first argument names a part of a date or time
// (year, quarter, month, week, day, hour ... millisecond). The part is read
// from its name by s_eParseDatePart when the statement is parsed; the
// value operands follow it.
#pragma once
#include <cstdint>

#include "sql/expressions/OpExpression.h"

class CFonctionDatePart : public COpExpression {
public:
    // The parts; several names share one part, the value only chooses the
    // name written back.
    enum EDatePart : int32_t {
        DP_AUCUNE = -1,
        DP_YEAR = 0, DP_YY, DP_YYYY,
        DP_QUARTER, DP_Q, DP_QQ,
        DP_MONTH, DP_M, DP_MM,
        DP_DAYOFYEAR, DP_Y, DP_DY,
        DP_DAY, DP_D, DP_DD,
        DP_WEEK, DP_WK, DP_WW,
        DP_ISO_WEEK, DP_ISOWK, DP_ISOWW,
        DP_WEEKDAY, DP_DW,
        DP_HOUR, DP_HH,
        DP_MINUTE, DP_N, DP_MI,
        DP_SECOND, DP_S, DP_SS,
        DP_MILLISECOND, DP_MS,
    };

    // DATEADD: the count and the date; DATEDIFF and DATEDIFF_BIG: the start
    // and the end; DATEPART: the date alone.
    CFonctionDatePart(eOPEXPRESSION eOp, EDatePart ePart, COpExpression* pclOp1, COpExpression* pclOp2,
                      ICommandeForOp* piRequete);
    // An empty node for a context copy.
    CFonctionDatePart();
    ~CFonctionDatePart() override;

    // The part of a name, case ignored; -1 for a null or unknown name. The
    // ISO week names are parts of DATEPART (kind 199) only.
    static EDatePart s_eParseDatePart(const wchar_t* pszNom, int eOp);
    // The name a part is written back with.
    static const wchar_t* s_pszNomPartie(EDatePart e);
    // True when a part cannot be read from a time of nChiffres digits: every
    // date part, minutes below 4 digits, seconds below 6, milliseconds
    // below 9.
    static bool __bIsBadPartOfTime(EDatePart e, unsigned nChiffres);

    EDatePart eGetPartie() const { return m_ePartie; }

    CAny* pclGetValeur() override { return m_pclValeur; }
    uint16_t vwGetKLType(CCorrecteurSql* pclCorrecteur) override;
    int nGetTaillePhysique(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete, IDataAccessSqlOp* piAcces,
                           int bAvecTerminateur) const override;
    void vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const override;
    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) override;
    int wGetTypeCle() const override { return 0; }
    COpExpression* Duplique(int a, int b) const override;
    // Refuses parts the operands' values do not have (99 on a date, 100 on
    // a time too short) and operands that are no dates.
    bool bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) override;
    void Evalue(CAny* pclResultat) override;
    using COpExpression::eGetTypeNQ;
    eNQTYPES eGetTypeNQ(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete, IDataAccessSqlOp* piAcces) override;
    bool bEvalue() override;
    bool vbTypeDynamique() const override { return false; }
    COpExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;
    void vxCopyContext(CContext* pclContexte, COpExpression* pclSource, CHashTableBounce* pclTable,
                       ICopyContextInfo* piInfo, unsigned nOptions) override;

private:
    void _EvalueAdd(CAny* pcl);
    void _EvalueDiff(CAny* pcl);
    void _EvaluePart(CAny* pcl);
    bool _bVerifieDateAdd(CCorrecteurSql* pclCorrecteur);
    bool _bVerifieDateDiff(CCorrecteurSql* pclCorrecteur);
    bool _bVerifieDatePart(CCorrecteurSql* pclCorrecteur);
    // Error 100 when the part does not fit a time of nChiffres digits.
    bool __bVerifiePartieHeure(CCorrecteurSql* pclCorrecteur, unsigned nChiffres);
    // Error 99 for a time part on a date.
    bool __bVerifiePartieDate(CCorrecteurSql* pclCorrecteur);
    void __Ecrit(CXYString<wchar_t>* ps, bool bNormalise, IDataAccess* piCible, CGetSqlFlags clFlags,
                 CTabValParser* pclValeurs) const;

    EDatePart m_ePartie = DP_AUCUNE;
};
