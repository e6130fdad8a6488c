#pragma once

#include <QByteArray>
#include <QString>

// Detached Ed25519 signatures: 64 raw bytes kept beside the signed file.

// The public key is PEM text ("-----BEGIN PUBLIC KEY-----"). False for a bad
// key, a signature of the wrong size or one that does not match the data.
bool VerifySignature(const QByteArray& data, const QByteArray& signature, const QByteArray& publicKeyPem);

// Verifies the file against the signature file (by default the file name + ".sig").
// A missing or unreadable file or signature is refused.
bool VerifyFileSignature(const QString& path, const QByteArray& publicKeyPem,
                         const QString& signaturePath = {});
