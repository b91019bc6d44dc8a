// SPDX-License-Identifier: MIT
// meshClosure.h -- whether a mesh is a closed surface wound one way round, facing out: only then
// can its back faces be left out without changing the picture
#pragma once

#include "assets/Scene3ds.h"

// True when the mesh has faces, every edge of it is used by exactly two faces in opposite
// directions (no hole, no fold, no edge shared by three faces, no face with a repeated corner),
// and the faces wind counter-clockwise seen from outside (the enclosed volume is positive).
// Vertices at exactly the same position count as one, so seams that repeat a vertex under a
// second index (for another normal) still close the surface.
bool isClosedOutwardMesh(const Mesh3ds& mesh);

// True when the scene has faces and every mesh with faces is closed and faces out.
bool isClosedOutwardScene(const Scene3ds& scene);
