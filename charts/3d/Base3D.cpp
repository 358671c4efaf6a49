#include "charts/3d/Base3D.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace {

CMatrice clIdentite4() {
    CMatrice m(4);
    for (int i = 0; i < 4; ++i) m[i][i] = 1.0;
    return m;
}

// The fields of a camera text, split on CR LF.
std::vector<std::string> vChamps(const wchar_t* psz) {
    std::vector<std::string> v;
    std::string s;
    if (!psz) return v;
    for (const wchar_t* p = psz;; ++p) {
        if (*p == L'\0') {
            v.push_back(s);
            break;
        }
        if (p[0] == L'\r' && p[1] == L'\n') {
            v.push_back(s);
            s.clear();
            ++p;
            continue;
        }
        // Only ASCII matters to a number; anything else spoils the field.
        s.push_back(*p >= 0 && *p < 0x80 ? static_cast<char>(*p) : '\x01');
    }
    return v;
}

std::string sSansBlancs(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
    return s.substr(a, b - a);
}

// A whole field read as a decimal number (not locale dependent); false for
// "NA", an empty field or any text that is not entirely a finite number.
bool bLitDouble(const std::string& sChamp, double& d) {
    if (sChamp.find("NA") != std::string::npos) return false;
    const std::string s = sSansBlancs(sChamp);
    if (s.empty()) return false;
    const char* pDebut = s.data() + (s[0] == '+' ? 1 : 0);
    double v = 0;
    auto r = std::from_chars(pDebut, s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return false;
    d = v;
    return true;
}

bool bLitEntier(const std::string& sChamp, int32_t& n) {
    if (sChamp.find("NA") != std::string::npos) return false;
    const std::string s = sSansBlancs(sChamp);
    if (s.empty()) return false;
    const char* pDebut = s.data() + (s[0] == '+' ? 1 : 0);
    int32_t v = 0;
    auto r = std::from_chars(pDebut, s.data() + s.size(), v, 10);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    n = v;
    return true;
}

}  // namespace

void CBase3D::SetIdentite() { m_clMatrice = clIdentite4(); }

void CBase3D::RotationX(double a) {
    CMatrice r = clIdentite4();
    r[1][1] = std::cos(a);
    r[1][2] = std::sin(a);
    r[2][1] = -std::sin(a);
    r[2][2] = std::cos(a);
    m_clMatrice = m_clMatrice * r;
}

void CBase3D::RotationY(double a) {
    CMatrice r = clIdentite4();
    r[0][0] = std::cos(a);
    r[0][2] = -std::sin(a);
    r[2][0] = std::sin(a);
    r[2][2] = std::cos(a);
    m_clMatrice = m_clMatrice * r;
}

void CBase3D::RotationZ(double a) {
    CMatrice r = clIdentite4();
    r[0][0] = std::cos(a);
    r[0][1] = std::sin(a);
    r[1][0] = -std::sin(a);
    r[1][1] = std::cos(a);
    m_clMatrice = m_clMatrice * r;
}

void CBase3D::Translation(const CPoint3D& p) {
    m_clMatrice[3][0] += p.x;
    m_clMatrice[3][1] += p.y;
    m_clMatrice[3][2] += p.z;
}

void CBase3D::MiseALEchelle(double sx, double sy, double sz) {
    CMatrice e(4);
    e[0][0] = sx;
    e[1][1] = sy;
    e[2][2] = sz;
    e[3][3] = 1.0;
    m_clMatrice = m_clMatrice * e;
}

void CBase3D::ComposeTransforme(const CMatrice& clX) { m_clMatrice = m_clMatrice * clX; }

void CCamera::InitFromString(const wchar_t* pszTexte) {
    Reset();
    const std::vector<std::string> v = vChamps(pszTexte);
    CPoint3D t;
    double* ad[3] = {&t.x, &t.y, &t.z};
    for (size_t i = 0; i < 3 && i < v.size(); ++i) bLitDouble(v[i], *ad[i]);
    Translation(t);
    void (CBase3D::*apfn[3])(double) = {&CBase3D::RotationX, &CBase3D::RotationY, &CBase3D::RotationZ};
    for (size_t i = 3; i < 6 && i < v.size(); ++i) {
        double a = 0;
        if (bLitDouble(v[i], a)) (this->*apfn[i - 3])(a);
    }
    if (v.size() > 6) bLitEntier(v[6], m_nFocale);
}
