# SPDX-License-Identifier: MIT
# debianPackage.cmake -- what `cpack -G DEB` packs: skarvion_VERSION_ARCH.deb from the install
# rules. Meant for a build configured with SKARVION_DEBIAN_LAYOUT=ON and the prefix /usr
# (scripts/package makes one); the run-time dependencies come from dpkg-shlibdeps, plus the
# programs and fonts the game starts or matches by name.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME skarvion)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Skarvion developers")
set(CPACK_PACKAGE_CONTACT "${SKARVION_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "space-flight and shooting game in an asteroid field")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# The installed tree as it is: DESTDIR staging, the prefix the build was configured with.
set(CPACK_SET_DESTDIR ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_THREADS 0) # compress on every processor

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # skarvion_0.2.0_amd64.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SKARVION_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# xmessage shows the game's message boxes; the fonts are the ones the game asks fontconfig for
# ("DejaVu Sans", "Arial" as Liberation Sans, "Comic Sans MS" as Comic Neue); Mesa's drivers make
# the GL work where no other driver is installed.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "x11-utils, fonts-dejavu-core, fonts-liberation2, fonts-comic-neue, libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The extended description, below the summary as its synopsis: cpack indents its lines, and "."
# stands for an empty line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Skarvion is a single-player 3D space-flight and shooting game. A pre-flight
menu over the live scene offers a team, a ship, two weapons and a number of
rivals; then the craft flies through a field of 441 asteroids, steered with
the mouse and the keyboard, against computer-flown rivals of the other teams.
.
Twin shots, a shader-lit shield that ripples where the craft is hit,
positional sound, and a HUD with speed, shield, energy, frame rate, flight
time, kills and losses. Every model, texture and sound of the game is
generated when it is built.")

include(CPack)
