# One-command set-up: `make run` and `make test` install what is missing, build and go.
BUILD    ?= build
JOBS     ?= 2
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release

# Debian packages the build, the tests and the screenshots need; doxygen
# makes the kit's API reference. The window's
# font resolves to Liberation Sans (fonts-liberation2); qt6-wayland runs it on
# a Wayland session, and weston is the compositor of its Wayland test. Qt's
# SQL headers come with qt6-base-dev; libqt6sql6-sqlite and libqt6sql6-psql
# are its SQLite and PostgreSQL drivers, and postgresql the server that the
# tests start for themselves (tools/postgres-cluster.sh). The QML module builds
# with qt6-declarative-dev; the qml6-module-* packages are the QML modules it,
# its example and its tests import.
PACKAGES := cmake g++ make pkg-config \
            qt6-base-dev qt6-wayland libqt6sql6-sqlite libqt6sql6-psql postgresql libgl-dev libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev \
            qt6-declarative-dev qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript \
            qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates \
            qml6-module-qtquick-window qml6-module-qtquick-layouts qml6-module-qttest \
            xvfb xauth xdotool x11-utils imagemagick dbus-x11 at-spi2-core python3-pyatspi gir1.2-atspi-2.0 \
            fonts-liberation2 fonts-dejavu-core fonts-droid-fallback weston \
            orca speech-dispatcher speech-dispatcher-espeak-ng \
            clang libclang-rt-14-dev \
            desktop-file-utils appstream dpkg-dev debhelper lintian ccache \
            doxygen

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# Every CMake build started from here (the program, the sanitizer build, the
# installed-kit examples the tests build, the packages) compiles through
# ccache: a file compiled once, in this folder or another clone of it, is not
# compiled again. Paths are hashed relative to the clone, and the
# precompiled headers' files are compared by content, not by time.
export CMAKE_CXX_COMPILER_LAUNCHER ?= ccache
export CCACHE_BASEDIR ?= $(CURDIR)
export CCACHE_NOHASHDIR ?= 1
export CCACHE_SLOPPINESS ?= pch_defines,time_macros

# The sanitizer build: every layer, the program and the whole test suite
# under ASan, UBSan and LeakSanitizer, with clang, plus the libFuzzer targets
# of fuzz/. `make test` runs its tests (the real program under Xvfb included:
# a leak at exit would change its exit code) and each fuzzer for
# FUZZ_TEST_SECONDS; `make fuzz` runs each fuzzer for FUZZ_SECONDS and keeps
# the grown corpora in $(SANITIZE_BUILD)/fuzz-corpus. FUZZ_JOBS fuzzers run at
# a time.
SANITIZE_BUILD    ?= $(BUILD)/sanitize
# -O1 with line tables only: a fifth less build time than -O2 -g, the same
# test and fuzzing speed, and reports that still name files and lines.
SANITIZE_FLAGS    ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo \
                     -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
                     -DCHECKGRID_WITH_QT=ON -DCHECKGRID_WITH_BENCH=OFF \
                     -DCHECKGRID_SANITIZE=ON -DCHECKGRID_FUZZ=ON
FUZZ_SECONDS      ?= 300
FUZZ_TEST_SECONDS ?= 15
FUZZ_JOBS         ?= $(JOBS)

.PHONY: all deps configure build docs run test bench clean sanitize-build sanitize fuzz package package-test

all: build

# Installs only the packages that are not there yet; does nothing when all are.
deps:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; \
	done); \
	if [ -n "$$missing" ]; then \
	    echo "Installing: $$missing"; \
	    $(SUDO) apt-get update -qq && \
	    DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

$(BUILD)/CMakeCache.txt: Makefile
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

configure: deps $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j$(JOBS)

# The kit's API reference from the headers' contract comments, in
# $(BUILD)/reference/html; a public member without one fails it.
docs: configure
	cmake --build $(BUILD) --target docs

run: build
	@tools/run-window.sh $(BUILD)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)
	@$(MAKE) --no-print-directory sanitize
	FUZZ_JOBS=$(FUZZ_JOBS) tools/run-fuzz.sh $(SANITIZE_BUILD) $(FUZZ_TEST_SECONDS)

$(SANITIZE_BUILD)/CMakeCache.txt: Makefile
	CC=clang CXX=clang++ cmake -S . -B $(SANITIZE_BUILD) $(SANITIZE_FLAGS)

sanitize-build: deps $(SANITIZE_BUILD)/CMakeCache.txt
	cmake --build $(SANITIZE_BUILD) -j$(JOBS)

# Every test under the sanitizers, and every committed fuzz seed once. Leak
# checking is on for every program, and the first report of undefined
# behaviour ends it.
SANITIZE_ENV := QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
                UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
sanitize: sanitize-build
	cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) ctest --output-on-failure -j$(JOBS)

fuzz: sanitize-build
	FUZZ_JOBS=$(FUZZ_JOBS) FUZZ_CORPUS=$(abspath $(SANITIZE_BUILD))/fuzz-corpus \
	    tools/run-fuzz.sh $(SANITIZE_BUILD) $(FUZZ_SECONDS)

bench: build
	@tools/run-bench.sh $(BUILD)

# The Debian packages (debian/): checkgrid, libcheckgrid0, libcheckgrid-dev
# and checkgrid-examples, built with dpkg-buildpackage and left in
# $(PACKAGES_OUT). Install them with `sudo apt-get install ./$(PACKAGES_OUT)/*.deb`.
PACKAGES_OUT ?= $(BUILD)/packages
package: deps
	tools/build-packages.sh $(PACKAGES_OUT)

# The packages as a user gets them (tests/package/package_test.sh): built,
# clean under lintian, installed with dpkg into a throwaway root, started
# there, and the task-list example built against the kit installed there.
# Apart from `make test` for its three to five minutes; CI runs both.
package-test: deps
	tests/package/package_test.sh . $(BUILD)/package-test

clean:
	rm -rf $(BUILD)
