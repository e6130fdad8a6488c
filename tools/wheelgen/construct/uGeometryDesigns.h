#pragma once

#include "uDesign.h"

#include <optional>
#include <vector>

// Designs from finite geometries; points are numbered from 1, blocks are
// ascending and sorted. q must be a prime power.

// The subspaces of projective dimension `dim` of PG(n, q): every dim + 1
// points in general position lie in exactly one (dim = 1: the lines, an
// S(2, q + 1, (q^(n+1) - 1) / (q - 1))).
tTicketList ProjectiveSubspaces(int n, int q, int dim);

// The dim-flats of AG(n, q): every dim + 1 affinely independent points lie
// in exactly one (dim = 1: the lines, an S(2, q, q^n); over GF(2) the planes
// form an S(3, 4, 2^n) and the 3-flats hold every 4-set).
tTicketList AffineFlats(int n, int q, int dim);

// The circles of the inversive geometry over GF(q^n): the images of the
// subline GF(q) ∪ {∞} under the Möbius maps of PG(1, q^n). The group is
// sharply 3-transitive and the subline's stabiliser is 3-transitive on it,
// so any three points lie on exactly one circle: an S(3, q + 1, q^n + 1).
tTicketList CircleGeometry(int q, int n);

// TD(k, q), k <= q + 1: groups i = 0..k-1 of the numbers i*q + 1 .. i*q + q;
// block (m, b) holds point m*x_i + b of group i (x_i distinct field
// elements; group q, when k = q + 1, holds point m). Two points of
// different groups lie in exactly one block.
tTicketList TransversalDesign(int k, int q);

// A resolvable TD(k, n) in its n classes, each holding every point once;
// groups as in TransversalDesign. Over GF(q) the blocks of one slope m form
// a class; for n a product of prime powers q_i >= k the designs of the
// factors multiply (point (y1, y2) of a group lies with the points of the
// blocks of both factors; a class is a pair of classes). Nothing when a
// prime power factor of n is below k.
std::optional<std::vector<tTicketList>> ResolvedTransversalDesign(int k, int n);
bool HasResolvedTransversalDesign(int k, int n);
