// The calculators of computed series: each scans the chart, then answers a
// value for every category up to the last one it found. A constant, the
// mean of another series, and its least-squares line or parabola.
#pragma once
#include <cstdint>

#include "base/objects/AddRefRelease.h"

class Graphe;

// The computed kinds of a series source.
enum ETypeSourceCalculee : int32_t {
    TSC_CONSTANTE = -100,
    TSC_MOYENNE = -101,
    TSC_REGRESSION_LINEAIRE = -102,
    TSC_REGRESSION_QUADRATIQUE = -103,
};

class ICalculateurSerie {
public:
    virtual int vAddRef() = 0;
    virtual int vRelease() = 0;
    virtual ~ICalculateurSerie() = default;
    // Scans the chart (null: nothing is found).
    virtual void vDemarreParcours(Graphe* pclGraphe) = 0;
    // True with the value of a category; false when the scan determined none.
    virtual bool vbGetValeurPourCategorie(int nCategorie, double& dValeur) = 0;
    // The chart's last category found by the scan.
    virtual int vnGetCategorieMax() = 0;
    // A new calculator (count 1) with the same settings, its scan results at 0.
    virtual ICalculateurSerie* vpiClone() = 0;
};

class CCalculateurConstante : public CImplInterfaceAddRefRelease<ICalculateurSerie, CAddRefRelease> {
public:
    explicit CCalculateurConstante(double dValeur) : m_dValeur(dValeur) {}
    void vDemarreParcours(Graphe* pclGraphe) override;
    bool vbGetValeurPourCategorie(int, double& dValeur) override {
        dValeur = m_dValeur;
        return true;
    }
    int vnGetCategorieMax() override { return m_nCategorieMax; }
    ICalculateurSerie* vpiClone() override { return new CCalculateurConstante(m_dValeur); }

private:
    double m_dValeur;
    int32_t m_nCategorieMax = 0;
};

// The mean of a source series over the chart's categories. A source without
// any value gives no mean, so an emptied source shows no line.
class CCalculateurMoyenne : public CImplInterfaceAddRefRelease<ICalculateurSerie, CAddRefRelease> {
public:
    explicit CCalculateurMoyenne(int nSerie) : m_nSerie(nSerie) {}
    void vDemarreParcours(Graphe* pclGraphe) override;
    bool vbGetValeurPourCategorie(int, double& dValeur) override;
    int vnGetCategorieMax() override { return m_nCategorieMax; }
    ICalculateurSerie* vpiClone() override { return new CCalculateurMoyenne(m_nSerie); }

private:
    int32_t m_nSerie;
    double m_dMoyenne = 0;
    int32_t m_nCategorieMax = 0;
    bool m_bDeterminee = false;
};

// The least-squares line y = slope * x + intercept of a source series; x is
// the category number, or its position on the chart's time scale.
class CCalculateurRegressionLineaire : public CImplInterfaceAddRefRelease<ICalculateurSerie, CAddRefRelease> {
public:
    explicit CCalculateurRegressionLineaire(int nSerie) : m_nSerie(nSerie) {}
    void vDemarreParcours(Graphe* pclGraphe) override;
    bool vbGetValeurPourCategorie(int nCategorie, double& dValeur) override;
    int vnGetCategorieMax() override { return m_nCategorieMax; }
    ICalculateurSerie* vpiClone() override { return new CCalculateurRegressionLineaire(m_nSerie); }
    double dGetPente() const { return m_dPente; }
    double dGetOrdonnee() const { return m_dOrdonnee; }

private:
    int32_t m_nSerie;
    int32_t m_nCategorieMax = 0;
    Graphe* m_pclGraphe = nullptr;
    double m_dPente = 0;
    double m_dOrdonnee = 0;
    bool m_bDeterminee = false;
};

// The least-squares parabola y = a * x^2 + b * x + k of a source series.
class CCalculateurRegressionQuadratique : public CImplInterfaceAddRefRelease<ICalculateurSerie, CAddRefRelease> {
public:
    explicit CCalculateurRegressionQuadratique(int nSerie) : m_nSerie(nSerie) {}
    void vDemarreParcours(Graphe* pclGraphe) override;
    bool vbGetValeurPourCategorie(int nCategorie, double& dValeur) override;
    int vnGetCategorieMax() override { return m_nCategorieMax; }
    ICalculateurSerie* vpiClone() override { return new CCalculateurRegressionQuadratique(m_nSerie); }
    double dGetA() const { return m_dA; }
    double dGetB() const { return m_dB; }
    double dGetK() const { return m_dK; }

private:
    int32_t m_nSerie;
    int32_t m_nCategorieMax = 0;
    Graphe* m_pclGraphe = nullptr;
    double m_dA = 0, m_dB = 0, m_dK = 0;
    bool m_bDeterminee = false;
};

// The calculator of a computed kind (count 1), null for a kind outside
// -103 ... -100. The parameter is the constant, or the source series number
// truncated toward zero.
ICalculateurSerie* piNouveauCalculateurSerie(int eType, double dParametre);
