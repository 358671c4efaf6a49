/*
 * Steps through an item's operands with one integer that the caller starts at 0 and passes back
 * unchanged, whichever argument fields the item's kind uses for them.
 */
#include "sql/jsonpath/JsonPathItem.h"

CJsonPathItem* CJsonPathItem::pclGetArg(int& i) const {
    switch (m_eType) {
        case ADD: case AND: case DIV: case EQUAL: case GREATER: case GREATEREQUAL: case LESS: case LESSEQUAL:
        case MOD: case MUL: case NOTEQUAL: case OR: case STARTSWITH: case SUB:
            if (i == 0) return ++i, m_arg1.pclItem;
            if (i == 1) return ++i, m_arg2.pclItem;
            return nullptr;
        case ARRAY: case DATETIME: case EXISTS: case FILTER: case ISUNKNOWN: case LIKEREGEX: case MINUS: case NOT:
        case PLUS:
            if (i == 0) return ++i, m_arg1.pclItem;
            return nullptr;
        case OBJECT: case SEQUENCE:
            if (i < 0 || i >= m_arg1.nNombre32) return nullptr;
            return m_arg2.ppclTableau[i++];
        // The name in m_arg1 is text, so the value is the single operand.
        case OBJECTFIELD:
            if (i == 0) return ++i, m_arg2.pclItem;
            return nullptr;
        case ARRAYSUBSCRIPTS:
            // Slots 2k and 2k + 1 are the from and to items of subscript k;
            // an empty to slot is passed over.
            while (i >= 0 && i < 2 * m_arg1.nNombre) {
                // The position counts slots, not operands: [1, 2 to 3] holds 1, null, 2, 3, and
                // the three calls leave i at 1, 3 and 4.
                CJsonPathItem* pcl = m_arg2.ppclTableau[i++];
                if (pcl) return pcl;
            }
            return nullptr;
        default: return nullptr;
    }
}
