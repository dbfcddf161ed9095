# Fornalia: `make run` plays the game, `make test` runs every test. Both install what is missing first.

# Debian packages the build, the game and the tests need.
PACKAGES := build-essential cmake ninja-build ccache pkg-config gettext \
	libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libepoxy-dev \
	libzip-dev libcurl4-openssl-dev libpng-dev zlib1g-dev liblz4-dev \
	libfluidsynth-dev libvorbis-dev timgm6mb-soundfont \
	libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev \
	libgl1-mesa-dri libegl-mesa0 libegl1 \
	fonts-dejavu-core fonts-noto-color-emoji fonts-noto-cjk fonts-noto-core python3 git
# libcrypto's headers, the opener of web pages, and the debug-information reader of the crash reports.
PACKAGES += libssl-dev xdg-utils libdw-dev

# The checks `make test` runs besides the suites (see COMPILE_ALONE and FORMAT_CHECK below).
CHECK_PACKAGES := clang-format
# The installed game's check (tools/install-check) validates the desktop and AppStream files.
CHECK_PACKAGES += desktop-file-utils appstream

BUILD ?= build
JOBS ?= $(shell nproc)
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
CMAKE_FLAGS ?=
# A CI build (CI=true, as CI services set it; .ci/run too) stops at the first warning of our own code.
ifeq ($(CI),true)
CMAKE_FLAGS += -DFORNALIA_WERROR=ON
endif
# Every source and header compiles on its own (the unity build would hide a missing include), syntax only, in
# parallel; a file whose text and included headers are unchanged since it last passed is not checked again. The
# fuzz build checks every file (those its programs' build has just compiled one per unit count as checked: that
# build has no unity batches); `make test` checks the changed files and as many others as its time budget allows,
# those that waited longest first, so successive runs go round the whole tree.
COMPILE_ALONE := python3 tools/compile-alone/compile-alone.py
# How long `make test` gives that check: changed files are always checked, the rest in turns, longest waiting first.
COMPILE_ALONE_SECONDS ?= 120
# The files changed since the branch left main follow .clang-format.
FORMAT_CHECK := python3 tools/compile-alone/compile-alone.py --format-changed
# How long `make fuzz` runs each fuzz program from its seeds.
FUZZ_SECONDS ?= 10

.PHONY: all deps configure build run test bench test-asan fuzz clean dev-server pot playtest-starts golden

all: build

deps:
	@missing=""; for p in $(PACKAGES) $(CHECK_PACKAGES); do \
		dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
		echo "Installing:$$missing"; \
		$(SUDO) apt-get update -qq && \
		DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi

configure: deps
	@if [ ! -f $(BUILD)/CMakeCache.txt ]; then \
		cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS); \
	fi

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/fornalia -windowed $(ARGS)

# The development stand-in for the game and analytics servers on this machine; it prints the two addresses
# to give the game. DEV_SERVER_ARGS may add --state DIR or --update.
DEV_SERVER_PORT ?= 8765
dev-server: build
	$(BUILD)/fornalia-dev-server --port $(DEV_SERVER_PORT) $(DEV_SERVER_ARGS)

# After the run, each suite's time from CTest's own record, slowest first. The exit status is ctest's, or a failure
# when a file does not compile on its own or a changed file does not follow .clang-format.
test: build
	@alone=0; $(COMPILE_ALONE) --build $(BUILD) --all --budget $(COMPILE_ALONE_SECONDS) --jobs $(JOBS) || alone=1; \
	$(FORMAT_CHECK) || alone=1; \
	cd $(BUILD) && status=0; ctest --output-on-failure -j $(JOBS) || status=$$?; \
	echo "Suite times, slowest first:"; \
	awk '/^[0-9]+\/[0-9]+ Testing: /{name=$$3; done=0} /^<end of output>$$/{done=1} \
		done && /^Test time = /{time=$$4} \
		done && /^Test (Passed|Failed)/{printf "%9.2f s  %s%s\n", time, name, $$2 == "Passed." ? "" : "  (failed)"; done=0}' \
		Testing/Temporary/LastTest.log | sort -rn; \
	[ $$alone -eq 0 ] || { echo "Some files do not compile on their own or are not formatted (see above)"; [ $$status -ne 0 ] || status=1; }; \
	exit $$status

# The benchmarks are built here only: no test runs them.
bench: build
	cmake --build $(BUILD) -j $(JOBS) --target benches
	@for b in $(BUILD)/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

# Writes the start scenes' golden pictures (tests/scenes/golden) anew from this build: run it when a scene is
# meant to look different, look at the pictures, and commit them with the change.
golden: build
	cd $(BUILD) && FORNALIA_REWRITE_GOLDEN=1 ctest -R '^scenes(_[0-9]+)?$$' -j $(JOBS) --output-on-failure

# Writes the starting folders of the month play test's later stretches (tests/data/playtest/month), of the
# story walk's (tests/data/playtest/story) and of the late chapters' walk (tests/data/playtest/late; its first
# stretch starts from chapter 4's start, which the test writes itself) anew: each chain's stretches are played
# one after another, each from the folder the one before has just saved. Run it when the rules change what a day leaves behind, and commit the
# folders.
MONTH_STARTS := $(CURDIR)/tests/data/playtest/month
STORY_STARTS := $(CURDIR)/tests/data/playtest/story
LATE_STARTS := $(CURDIR)/tests/data/playtest/late
FINAL_STARTS := $(LATE_STARTS)/final
playtest-starts: configure
	cmake --build $(BUILD) -j $(JOBS) --target test_playtest test_story_walk test_playtest_late
	rm -rf $(MONTH_STARTS)
	cd $(BUILD) && for stretch in $$(ctest -N -R '^playtest_month_' | sed -n 's/.* playtest_month_\([0-9]*\)$$/\1/p' | sort -n); do \
		FORNALIA_MONTH_STARTS=$(MONTH_STARTS) ctest -R "^playtest_month_$$stretch$$" --output-on-failure || exit 1; \
	done
	rm -rf $(STORY_STARTS)
	cd $(BUILD) && for stretch in $$(ctest -N -R '^story_walk_' | sed -n 's/.* story_walk_\([0-9]*\)$$/\1/p' | sort -n); do \
		FORNALIA_STORY_STARTS=$(STORY_STARTS) ctest -R "^story_walk_$$stretch$$" --output-on-failure || exit 1; \
	done
	rm -rf $(LATE_STARTS)/day-*
	cd $(BUILD) && for stretch in $$(ctest -N -R '^playtest_late_walk_' | sed -n 's/.* playtest_late_walk_\([0-9]*\)$$/\1/p' | sort -n); do \
		FORNALIA_LATE_STARTS=$(LATE_STARTS) ctest -R "^playtest_late_walk_$$stretch$$" --output-on-failure || exit 1; \
	done
	rm -rf $(FINAL_STARTS)
	cd $(BUILD) && for stretch in $$(ctest -N -R '^playtest_final_walk_' | sed -n 's/.* playtest_final_walk_\([0-9]*\)$$/\1/p' | sort -n); do \
		FORNALIA_FINAL_STARTS=$(FINAL_STARTS) ctest -R "^playtest_final_walk_$$stretch$$" --output-on-failure || exit 1; \
	done

# The tests, then a short headless run of the game itself, all with leak checking on.
test-asan:
	$(MAKE) configure BUILD=build-asan CMAKE_FLAGS="-DFORNALIA_SANITIZE=ON -DFORNALIA_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug"
	LSAN_OPTIONS=suppressions=$(CURDIR)/tools/sanitizers/lsan.supp \
	$(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DFORNALIA_SANITIZE=ON -DFORNALIA_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug"
	@home=$$(mktemp -d); \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tools/sanitizers/lsan.supp FORNALIA_HOME=$$home FORNALIA_HEADLESS=1 \
		FORNALIA_FRAMES=60 SDL_AUDIODRIVER=dummy build-asan/fornalia > $$home/run.log 2>&1; status=$$?; \
	[ $$status -eq 0 ] || tail -n 40 $$home/run.log; rm -rf $$home; \
	echo "headless game run under the sanitizers: exit $$status"; exit $$status

fuzz: deps
	@for p in clang libclang-rt-14-dev; do \
		dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
		$(SUDO) apt-get update -qq && \
		DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi
	@if [ ! -f build-fuzz/CMakeCache.txt ]; then \
		CC=clang CXX=clang++ cmake -S . -B build-fuzz $(GENERATOR) -DFORNALIA_FUZZ=ON -DFORNALIA_BENCH=OFF -DFORNALIA_UNITY=OFF; \
	fi
	cmake --build build-fuzz -j $(JOBS) --target fuzzers
	$(COMPILE_ALONE) --build build-fuzz --all --skip-built fuzzers --jobs $(JOBS)
	@for program in build-fuzz/fuzz_*; do \
		target=$${program#build-fuzz/fuzz_}; work=$$(mktemp -d); cp fuzz/corpus/$$target/* $$work/; \
		echo "== $$target: $(FUZZ_SECONDS) s from its seeds"; \
		$$program -max_total_time=$(FUZZ_SECONDS) -max_len=4096 -artifact_prefix=build-fuzz/$$target- $$work \
			> build-fuzz/$$target.log 2>&1; status=$$?; rm -rf $$work; \
		tail -n 1 build-fuzz/$$target.log; \
		[ $$status -eq 0 ] || { tail -n 40 build-fuzz/$$target.log; exit $$status; }; \
	done

# The translation template: every text marked for translation in src/ (I18N::translate's comment is the gettext
# context; texts kept in constants are marked where they are defined with I18N::marked), extracted with xgettext
# into $(BUILD)/translations/fornalia.pot (tools/pot/make-pot.sh), from which a translator starts a .po.
POT := $(BUILD)/translations/fornalia.pot
pot:
	tools/pot/make-pot.sh . $(POT)

clean:
	rm -rf $(BUILD) build-asan build-fuzz
