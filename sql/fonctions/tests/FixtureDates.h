// What the date function tests share: dates made from their parts, date and
// integer leaves.
#pragma once
#include "base/dates/DateTimeBase.h"
#include "sql/fonctions/tests/FixtureFonctions.h"

inline CDateTime DT(int y, int m, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    CDateTime dt;
    dt.Set(y, m, d, h, mi, s, ms);
    return dt;
}

class CFixtureDates : public CFixtureFonctions {
protected:
    static CAny ValeurDate(const CDateTime& dt) {
        CAny cl;
        cl.__SetType(ANYTYPE_KLDATETIME);
        cl.SetValue(&dt);
        return cl;
    }
    CFeuille* D(const CDateTime& dt, eNQTYPES e = NQTYPE_DATEHEURE) { return new CFeuille(ValeurDate(dt), e, &m_requete); }
    CFeuille* N(int n) { return new CFeuille(Entier(n), NQTYPE_I4, &m_requete); }
};
