// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The compiled core catalog: part codes, sizes, materials and prices. The rows
// are product data; their derivation is written down in docs/catalog-data.md.

namespace kestrova {

constexpr int ToroidPartCount = 446;
constexpr int ECorePartCount = 152;
constexpr int CompositeCoreCount = 10;
constexpr int ToroidSizeCount = 66;  // the last row is empty
constexpr int ECoreSizeCount = 24;
constexpr int CatalogMaterialCount = 18;
constexpr int MaterialLetterCount = 23;
constexpr int ToroidPriceCount = 16;
constexpr int ECorePriceCount = 11;

// A toroid or E-core part: size digits, one material letter, optional suffix
// letters (for example "63dA"), and the inductance index of that core.
struct PartCode {
  char Code[8];
  float AL;  // nH per turn squared
};

struct CompositeCore {
  char Size[4];
  float AL;          // nH per turn squared
  float OD, ID, HT;  // inches
  float Lm;          // cm
  float Ac;          // cm2
  float Ve;          // cm3
};

struct ToroidSize {
  char Size[8];
  float Ac;          // cm2
  float Lm;          // cm
  float ID, OD, HT;  // inches, inside diameter first
};

struct ECoreSize {
  char Size[8];
  // Inches: A overall width, B overall height, C depth (stacking direction),
  // D window height along the legs, E centre-leg width, F span between the outer legs.
  float A, B, C, D, E, F;
  float Lm;  // cm
  float Ac;  // cm2
  float Ve;  // cm3
  float Wa;  // window area, cm2
};

struct CatalogMaterial {
  char Designation[8];
  float InitialPerm;
};

struct MaterialLetter {
  char Letter;
  char Designation[8];
};

// Price = (PriceB * V + 1) / (PriceC * V + PriceA), US dollars, V in cm3.
struct PriceRow {
  char Designation[8];
  float PriceA, PriceB, PriceC;
};

extern const PartCode ToroidPartTable[ToroidPartCount];
extern const PartCode ECorePartTable[ECorePartCount];
extern const CompositeCore CompositeCoreTable[CompositeCoreCount];
extern const ToroidSize ToroidSizeTable[ToroidSizeCount];
extern const ECoreSize ECoreSizeTable[ECoreSizeCount];
extern const CatalogMaterial CatalogMaterialTable[CatalogMaterialCount];
extern const MaterialLetter MaterialLetterTable[MaterialLetterCount];
extern const PriceRow ToroidPriceTable[ToroidPriceCount];
extern const PriceRow ECorePriceTable[ECorePriceCount];
// Bobbin wall allowances in inches, [size class][k].
extern const float BobbinWallTable[4][4];

}  // namespace kestrova
