// Fuzzes the readers of GUID and UUID texts and of RFC 822, RFC 3339 and
// XML date-times and durations: the first byte picks the reader, the rest is
// the text (bytes for the 8-bit readers, UTF-16LE code units for the wide
// ones, so that full-width digits and hyphens are reached). A UUID that
// reads must write back to a text that reads to the same bytes, an RFC 3339
// date-time to a text of the same instant and zone.
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/dates/ConvXML.h"
#include "base/dates/DateTimeRFC.h"
#include "base/dates/DureeBase.h"
#include "fuzz/FuzzTexte.h"
#include "base/ids/KVGUID.h"
#include "base/ids/UUID128.h"
#include "base/strings/Tstring.h"
#include "base/strings/kldstr.h"


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > 4096) return 0;
    const uint8_t* p = pbyDonnees + 1;
    const size_t n = nTaille - 1;
    const std::string a(reinterpret_cast<const char*>(p), strnlen(reinterpret_cast<const char*>(p), n));
    const std::wstring w = sFuzzLarge(p, n);
    switch (pbyDonnees[0] % 8) {
        case 0:
        case 1: {
            CUUID128 u;
            const int nCode = pbyDonnees[0] % 8 == 0 ? u.nFromString(a.c_str()) : u.nFromString(w.c_str());
            if (nCode == 0) {
                char sz[37];
                u.ToStringFormat(sz);
                CUUID128 v;
                if (v.nFromString(sz) != 0 || memcmp(u.m_aby, v.m_aby, 16) != 0) abort();
            }
            CUUID256 g;
            g.nFromString(a.c_str());
            g.nFromString(w.c_str());
            break;
        }
        case 2: {
            CKVGUID g;
            g.ChaineVersGUID(a.c_str());
            g.ChaineVersGUID(w.c_str());
            CKVGUID::s_bIsValideGUID(w.c_str());
            break;
        }
        case 3: {
            CDateTimeRFC822 r;
            if (r.nVersDate_RFC822(w.c_str()) == 0) {
                CTString s;
                r.nVersChaine_RFC822(s);
            }
            break;
        }
        case 4:
        case 5: {
            CDateTimeRFC3339 r;
            const bool bLu = r.nVersDate_RFC3339(w.c_str(), pbyDonnees[0] % 8 == 5) == 0;
            CXYString<wchar_t> s;
            r.nVersChaine_RFC3339(s);
            CDateTime dt;
            r.nVersDate_UTC(&dt);
            // What was read is written as the same instant (its zone kept).
            if (bLu && !w.empty() && s.pszGet()) {
                CDateTimeRFC3339 r2;
                if (r2.nVersDate_RFC3339(s.pszGet(), false) != 0) abort();
                CDateTime dt2;
                r2.nVersDate_UTC(&dt2);
                if (dt.nGetAnnee() != dt2.nGetAnnee() || dt.nGetMois() != dt2.nGetMois() ||
                    dt.nGetJour() != dt2.nGetJour() || dt.m_dwHeure != dt2.m_dwHeure ||
                    r2.m_nZoneHeures != r.m_nZoneHeures ||
                    r2.m_nZoneMinutes != r.m_nZoneMinutes)
                    abort();
            }
            break;
        }
        case 6: {
            CDureeBase d{-7};
            if (bConv_XML_DUREE(a.c_str(), &d)) {
                wchar_t sz[TAILLE_CONV_XML];
                if (!bConv_DUREE_XML(d, sz, TAILLE_CONV_XML)) abort();
            } else if (d.m_llDuree != -7) {
                abort();
            }
            break;
        }
        case 7: {
            CDateTimeBase dt;
            dt.InitDate();
            dt.nFromStringXMLValide(a.c_str());
            char sz[TAILLE_CONV_XML];
            if (!bConv_DATEHEURE_XML(dt, sz, TAILLE_CONV_XML)) abort();
            wchar_t wsz[TAILLE_CONV_XML];
            bConv_HEURE_XML(w.c_str(), wsz, TAILLE_CONV_XML);
            bConv_DATE_XML(w.c_str(), wsz, TAILLE_CONV_XML);
            break;
        }
    }
    return 0;
}
