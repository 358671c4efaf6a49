// The animator of a window or control: created on first request by
// CFenCommun::pclGetAnimateur and owned by the object. It knows its object;
// the animations themselves are added to it by the animation code.
#pragma once

class CFenCommun;

class CAnimateurObj {
public:
    explicit CAnimateurObj(CFenCommun* pclObjet) : m_pclObjet(pclObjet) {}
    CAnimateurObj(const CAnimateurObj&) = delete;
    CAnimateurObj& operator=(const CAnimateurObj&) = delete;
    virtual ~CAnimateurObj() = default;

    CFenCommun* pclGetObjet() const { return m_pclObjet; }

private:
    CFenCommun* m_pclObjet;  // not owned: the object owns the animator
};
