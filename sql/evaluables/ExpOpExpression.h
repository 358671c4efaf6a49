// CExpOpExpression: the read-only view of one expression node that the data
// layer inspects to choose keys (IExpOpExpression): its kind, its operands
// (each a new view), and the details of columns, literals, parameters, LIKE,
// BETWEEN, sub-queries, string functions and language calls. A view holds
// one reference on its node; the views it answers carry one reference each.
#pragma once
#include "base/abi/IExpEvaluable.h"
#include "base/platform/KVUnknown.h"
#include "base/strings/kldstr.h"

class COpExpression;

class CExpOpExpression : public CKVUnknown, public IExpOpExpression {
public:
    // One reference on the node (when given); the view's own count is 0.
    explicit CExpOpExpression(const COpExpression* pclNoeud);
    ~CExpOpExpression() override;
    CExpOpExpression(const CExpOpExpression&) = delete;
    CExpOpExpression& operator=(const CExpOpExpression&) = delete;

    // A new view of the node with one reference; null for no node.
    static IExpOpExpression* s_piVue(const COpExpression* pclNoeud);

    // ---- IExpOpExpression, in its order ----
    uint32_t AddRef() override { return CKVUnknown::AddRef(); }
    uint32_t Release() override { return dwRelease(); }
    int eGetTypeExpression() override;
    IExpOpExpression* piGetOperande1() override;
    IExpOpExpression* piGetOperande2() override;
    bool bIsAgregat() override;
    bool bIsCalcul() override;
    bool bOPCOL_IsAlias() override;
    bool bOPCOL_IsAvecTable() override;
    const wchar_t* pszOPCOL_GetNomTable() override;
    const wchar_t* pszOPCOL_GetNomRubrique() override;
    bool bOPLIT_GetValeur(CAny* pclValeur) override;
    int eOPPARAM_GetTypeParam() override;
    const wchar_t* pszOPPARAM_GetNomParam() override;
    bool bOPLIKE_CommencePar() override;
    bool bOPLIKE_FiniPar() override;
    bool bOPLIKE_Contient() override;
    bool bOPLIKE_NotLike() override;
    IExpOpExpression* piOPLIKE_Parametre() override;
    const wchar_t* pszOPLIKE_LikeFormat() override;
    bool bOPBETWEEN_NotBetween() override;
    IExpOpExpression* piOPBETWEEN_BorneMin() override;
    IExpOpExpression* piOPBETWEEN_BorneMax() override;
    tagRECT stGetPosition() const override;
    const wchar_t* pszOPCOL_GetNomAliasTable() override;
    bool bOPLIKE_CaseSensitive() override;
    tagRECT stGetPositionExpression() const override;
    bool bOPCOL_GetOuterJoin() override;
    bool bOP_Not() override;
    // The node's SQL text, made again at each call; valid until the next
    // call or the view's end; null when the node cannot be written.
    const wchar_t* pszGetExpression() override;
    int nOPCOL_GetIndice() override;
    int eOPLIKE_GetLikeSpecial() const override;
    int eGetTypeNQ() const override;
    wchar_t cGetEchapementLike() const override;
    tagRECT stGetPositionEchapementLike() const override;
    IExpOpExpression* piGetOperande(unsigned& nCurseur) override;
    bool vbTypeDynamique() const override;
    bool vbCountDistinct() const override;
    int vnGetIntegerPart() const override;
    int vnGetDecimalPart() const override;
    bool vbMatchAgainstALL() const override;
    ICommandeSql* piGetSousRequete() const override;
    int eOPSousRequeteType() const override;
    int nOPSTRING_GetVal1() override;
    int nOPSTRING_GetVal2() override;
    int eGetOperateurSousRequeteAnyAll() const override;
    int nGetNumCompoKLFunction() const override;
    int nGetNumFuncKLFunction() const override;
    ISQLParserInformation* piGetSousRequeteParserInformation() const override;

    // The LIKE forms a pattern text has: a "%" first, an unescaped "%" last,
    // or both (pattern without "%": none).
    enum eFORMELIKE { LIKE_AUCUNE, LIKE_COMMENCE, LIKE_TERMINE, LIKE_CONTIENT };
    static eFORMELIKE s_eFormeMotif(const wchar_t* pszMotif, wchar_t cEscape);

private:
    eFORMELIKE _eFormeLike() const;
    int _eOp() const;

    COpExpression* m_pclNoeud = nullptr;
    CXYString<wchar_t> m_sExpression;
};
