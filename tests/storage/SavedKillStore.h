#pragma once

#include <QString>

// The store the kill test's writer keeps saving: kKillStoreWheels entries
// whose references all name the same generation.
constexpr int kKillStoreWheels = 4000;

inline QString KillStoreReference(int generation, int wheel)
{
    return QStringLiteral("gen %1 wheel %2").arg(generation).arg(wheel);
}

// The generation a reference of KillStoreReference names.
inline int KillStoreGeneration(const QString& reference)
{
    return reference.section(QLatin1Char(' '), 1, 1).toInt();
}
