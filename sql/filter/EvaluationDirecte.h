// CEvaluationDirecte: the record filter's evaluation of one condition, for
// each record it reads, without the result values the nodes hand to one
// another. A condition made of comparisons joined by AND, OR and NOT (and
// IS NULL) is walked as its nodes would walk it: each side of a comparison
// is read and converted exactly as the comparison node does (the node's
// settled common type and key type, the literal's value converted once),
// then two key forms are compared as bytes, two reals, or two integers, as
// they are; any other pair goes through the value operators the node uses.
// A node whose settings are not known yet (its first record), whose
// operands have a type known only at evaluation, that compares Unicode texts
// through a collator, or that reads a text stored with trailing spaces is
// evaluated by the node itself, as is every node of another kind. A column
// compared by key form with a literal, once its values are known to need no
// conversion, has its form compared with the literal's in its record by the
// engine (IItemData slot 17), where the engine can.
//
// The structure holds one reference on each node it knows and checks, for
// each record, that the tree still has them where it found them (an AND or
// OR that swapped its operands is followed); a node found elsewhere is
// evaluated by itself.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "base/values/Any.h"

class COpExpression;

class CEvaluationDirecte {
public:
    // Null when the root is no comparison, AND, OR, NOT or IS NULL of the
    // base node class.
    static std::unique_ptr<CEvaluationDirecte> pCompile(COpExpression* pclRacine);
    ~CEvaluationDirecte();
    CEvaluationDirecte(const CEvaluationDirecte&) = delete;
    CEvaluationDirecte& operator=(const CEvaluationDirecte&) = delete;

    COpExpression* pclGetRacine() const;
    // The condition's truth on the current record: 1 true, 0 false, 2
    // unknown (NULL). Errors of the nodes go on as the node's would.
    int nEvalue() { return _nEvalue(0); }

    // The comparison of two values as the comparison node of kind eOp
    // (OPEGAL to OPSUPERIEUREGAL) compares them once both are converted:
    // 1 or 0 (neither may be NULL).
    static int s_nCompareConvertis(int eOp, const CAny& a, const CAny& b);

private:
    enum class EEtape : uint8_t { Comparaison, Et, Ou, Non, EstNull, Noeud };
    struct SEtape {
        EEtape eEtape = EEtape::Noeud;
        COpExpression* pclNoeud = nullptr;  // one reference
        // AND, OR, NOT: the steps of the operands and the operands found.
        int n1 = -1, n2 = -1;
        COpExpression* pcl1 = nullptr;
        COpExpression* pcl2 = nullptr;
        // Comparison: whether an operand is a text with trailing spaces,
        // known for the operands and items seen last.
        bool bEspaceConnu = false, bEspace = false;
        const COpExpression* pclEspace1 = nullptr;
        const COpExpression* pclEspace2 = nullptr;
        const void* piItemEspace1 = nullptr;
        const void* piItemEspace2 = nullptr;
        // Comparison: the values and key forms of non-literal sides, kept
        // between records (their buffers reused).
        CAny clValeur1, clValeur2, clForme1, clForme2;
        // Comparison: the value type of each side's last value that was no
        // NULL (0: none yet): a column whose values need no conversion has
        // its key form compared in its record.
        uint8_t nTypeLu1 = 0, nTypeLu2 = 0;
    };

    CEvaluationDirecte() = default;
    int _nAjoute(COpExpression* pcl, int nProfondeur);
    int _nEvalue(int nEtape);
    int _nEvalueOperande(int nEtape, COpExpression* pclVu);
    int _nCompare(SEtape& e);
    // A column against a literal, compared in the column's record; false
    // when that cannot be (the sides are then read).
    bool _bCompareDansEnregistrement(SEtape& e, int* pnResultat);
    bool _bEspace(SEtape& e, COpExpression* pcl1, COpExpression* pcl2);
    // The node's own evaluation, read as AND and OR read an operand's.
    static int s_nNoeud(COpExpression* pcl);

    std::vector<SEtape> m_tabEtape;
};
